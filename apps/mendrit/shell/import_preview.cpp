/*
 * Builds import pictures for one file on a worker thread that the constructor starts. ask() posts
 * the latest choice under the mutex; work() takes it, decodes without holding the lock, and stores
 * the result in a short list that ready() searches. Only one request waits at a time, so a newer
 * ask replaces one not yet started.
 */
#include "apps/mendrit/shell/import_preview.h"

#include <algorithm>

namespace vnk::mendrit {

namespace {
// At most this many pictures are kept, and the oldest is dropped first.
constexpr std::size_t kKept = 8;
}

ImportPreview::ImportPreview(raster::PictureCodec& codec, std::string path)
    : codec_(codec), path_(std::move(path)), thread_([this] { work(); }) {}

ImportPreview::~ImportPreview() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void ImportPreview::ask(const ImportChoice& choice) {
    {
        const std::lock_guard lock(mutex_);
        const bool made = std::any_of(made_.begin(), made_.end(), [&](const Made& m) { return m.choice == choice; });
        // A choice already made clears any waiting request instead of making it again.
        asked_ = made ? std::nullopt : std::optional(choice);
    }
    wake_.notify_one();
}

std::shared_ptr<const raster::PictureImport> ImportPreview::ready(const ImportChoice& choice) {
    const std::lock_guard lock(mutex_);
    for (const Made& m : made_) {
        if (m.choice == choice) return m.picture;
    }
    return nullptr;
}

void ImportPreview::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || asked_; });
        if (stop_) return;
        const ImportChoice choice = *asked_;
        asked_.reset();
        // The lock is released while decoding, so ask() and ready() never wait for a large
        // picture.
        lock.unlock();
        auto picture = std::make_shared<const raster::PictureImport>(
            raster::importPictureFile(codec_, path_, choice.kind, choice.fit, choice.bars));
        lock.lock();
        if (made_.size() == kKept) made_.erase(made_.begin());
        made_.push_back({choice, std::move(picture)});
    }
}

}  // namespace vnk::mendrit
