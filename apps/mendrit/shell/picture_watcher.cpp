#include "apps/mendrit/shell/picture_watcher.h"

#include "apps/mendrit/document/editor_objects.h"
#include "apps/mendrit/document/show_status.h"
#include "base/files.h"
#include "core/raster/raw_image.h"
#include "core/scene/preview_renderer.h"
#include "core/theme/block_set.h"

#include <sys/stat.h>

#include <optional>
#include <vector>

namespace vnk::mendrit {

namespace {

PictureWatcher::Stamp stampOf(const std::string& path) {
    PictureWatcher::Stamp stamp;
    // The path was resolved when the picture was chosen; it is looked up again
    // only when it no longer stands as written, as this runs on every tick.
    struct stat st {};
    bool found = ::stat(path.c_str(), &st) == 0;
    if (!found) {
        const std::optional<std::string> onDisk = base::resolveExisting(path);
        found = onDisk && ::stat(onDisk->c_str(), &st) == 0;
    }
    if (!found || !S_ISREG(st.st_mode)) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    return stamp;
}

}  // namespace

const std::string& PictureWatcher::nameOf(theme::PictureKind kind) const {
    return objects_.theme.names.of(kind);
}

void PictureWatcher::follow(theme::PictureKind kind) {
    Watched& watched = watched_[static_cast<std::size_t>(kind)];
    watched = Watched{};
    watched.name = nameOf(kind);
    if (watched.name.empty()) return;
    const std::string here = base::joinPath(base::currentDirectory(), watched.name);
    watched.path = base::resolveExisting(here).value_or(here);
    // As the file stands now it has been read, or its trouble reported.
    watched.shown = stampOf(watched.path);
    watched.last = watched.shown;
}

void PictureWatcher::followAll() {
    for (const theme::PictureKindInfo& info : theme::kPictureKinds) follow(info.kind);
}

void PictureWatcher::look() {
    bool redraw = false;
    for (const theme::PictureKindInfo& info : theme::kPictureKinds) {
        Watched& watched = watched_[static_cast<std::size_t>(info.kind)];
        if (watched.name.empty() || watched.name != nameOf(info.kind)) continue;
        const Stamp now = stampOf(watched.path);
        if (now != watched.last) {
            // Still being written, or just written: wait for a look that finds it unchanged.
            watched.last = now;
            watched.sameLooks = 0;
            continue;
        }
        if (now == watched.shown) continue;
        ++watched.sameLooks;
        // Marked first: a box below runs its own message loop, where this timer may come again.
        if (now.exists && now.size == info.rawBytes()) {
            watched.shown = now;
            reload(info.kind, watched);
            redraw = true;
        } else if (watched.sameLooks >= kLooksBeforeReport) {
            watched.shown = now;
            // The reader says what is wrong; the picture in the preview stays.
            std::vector<raster::Pixel16> scratch(info.pixelCount());
            showIfFailed(raster::readRawImage(scratch.data(), watched.path, scratch.size()));
        }
    }
    if (redraw) renderPreview(objects_);
}

void PictureWatcher::reload(theme::PictureKind kind, Watched& watched) {
    showIfFailed(objects_.theme.readPicture(kind, watched.path));
}

}  // namespace vnk::mendrit
