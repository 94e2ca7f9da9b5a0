/*
 * Runs one background thread that turns wishes into results. want replaces the pending queue, and
 * run takes one wish at a time: it stamps the theme, tries the cache, then draws it, and take
 * hands the finished results to the window. The queues, the results and the stopping flag are
 * shared under lock_ and signalled through wake_. The thread starts on the first wish or forget,
 * and the cache deletions it was asked for are done before it takes its next wish.
 */
#include "apps/quorvel/preview_worker.h"

#include "core/scene/theme_screen.h"
#include "core/settings/game_folder.h"

#include <memory>
#include <system_error>
#include <utility>

namespace vnk::quorvel {

PreviewWorker::PreviewWorker(std::string gameFolder, PreviewCache cache, std::function<void()> ready)
    : gameFolder_(std::move(gameFolder)), cache_(std::move(cache)), ready_(std::move(ready)) {}

PreviewWorker::~PreviewWorker() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        wishes_.clear();
    }
    wake_.notify_all();
    // The thread is joined here, before the members it uses are destroyed.
    if (thread_.joinable()) thread_.join();
}

void PreviewWorker::want(std::vector<Wish> wishes) {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        wishes_.assign(std::make_move_iterator(wishes.begin()), std::make_move_iterator(wishes.end()));
        // A thread starts only when there is work. If it cannot start, the wishes are dropped and
        // want still returns normally.
        if (!thread_.joinable() && !wishes_.empty()) {
            try {
                thread_ = std::thread(&PreviewWorker::run, this);
            } catch (const std::system_error&) {
                // No thread to be had: no previews, and the launcher works on.
                wishes_.clear();
            }
        }
    }
    wake_.notify_all();
}

std::vector<PreviewWorker::Result> PreviewWorker::take() {
    const std::lock_guard<std::mutex> guard(lock_);
    return std::exchange(results_, {});
}

void PreviewWorker::forget(const std::string& themeFolder) {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        // A wish for it that has not begun would only draw it back into the cache.
        std::erase_if(wishes_, [&](const Wish& wish) { return wish.themeFolder == themeFolder; });
        forgotten_.push_back(themeFolder);
        // If no thread can be started, the deletion is done on the caller's thread instead.
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread(&PreviewWorker::run, this);
            } catch (const std::system_error&) {
                forgotten_.clear();
                cache_.forget(themeFolder);
            }
        }
    }
    wake_.notify_all();
}

PreviewWorker::Result PreviewWorker::make(const Wish& wish, std::unique_ptr<scene::ThemeScreen>& screen, bool& toKeep) {
    toKeep = false;
    Result result;
    result.themeFolder = wish.themeFolder;
    result.stamp = previewStamp(wish.themeFolder, gameFolder_);
    // An unchanged stamp means the window's copy is current. The result goes back undrawn, and run
    // drops it.
    if (result.stamp == wish.knownStamp) return result;
    if (std::optional<ThemePreview> kept = cache_.find(wish.themeFolder, result.stamp)) {
        result.drawn = true;
        result.preview = std::move(*kept);
        return result;
    }
    // Built on this thread when first needed: it reads the font and the information panel.
    if (!screen) screen = std::make_unique<scene::ThemeScreen>(settings::GameFolder(gameFolder_));
    if (std::optional<ThemePreview> drawn = drawThemePreview(*screen, wish.themeFolder)) {
        result.drawn = true;
        result.preview = std::move(*drawn);
        toKeep = true;
    }
    return result;
}

void PreviewWorker::run() {
    std::unique_ptr<scene::ThemeScreen> screen;
    for (;;) {
        Wish wish;
        std::vector<std::string> forgotten;
        {
            std::unique_lock<std::mutex> guard(lock_);
            wake_.wait(guard, [this] { return stopping_ || !wishes_.empty() || !forgotten_.empty(); });
            if (stopping_) return;
            forgotten.swap(forgotten_);
            if (!wishes_.empty()) {
                wish = std::move(wishes_.front());
                wishes_.pop_front();
            }
        }
        for (const std::string& folder : forgotten) cache_.forget(folder);
        // An empty folder means only forgotten entries woke the thread.
        if (wish.themeFolder.empty()) continue;
        bool toKeep = false;
        Result result = make(wish, screen, toKeep);
        // Unchanged since the window had it: nothing to show anew.
        if (!result.drawn && result.stamp == wish.knownStamp) continue;
        // Shown first, kept after: the player does not wait for the file.
        std::optional<ThemePreview> kept;
        // The copy for the cache is taken before the result is moved into results_.
        if (toKeep) kept = result.preview;
        const std::string folder = result.themeFolder;
        const std::string stamp = result.stamp;
        {
            const std::lock_guard<std::mutex> guard(lock_);
            results_.push_back(std::move(result));
        }
        // ready_ is called with the lock released, so it may call take without deadlocking on
        // lock_.
        if (ready_) ready_();
        if (kept) cache_.store(folder, stamp, *kept);
    }
}

}  // namespace vnk::quorvel
