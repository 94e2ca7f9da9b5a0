#pragma once

#include "core/theme/picture_kinds.h"

#include <array>
#include <cstdint>
#include <string>

namespace vnk::mendrit {

struct EditorObjects;

// Keeps the preview in step with the theme's picture files while a paint
// program saves them again. Each look (a timer of the main window) compares a
// file's size and time with the last look: a file that changed is read again
// once it has the right size and stayed the same for one look, so a file being
// written shows no box. One that stays wrong for several looks shows the
// reader's message once, until it changes again.
class PictureWatcher {
public:
    static constexpr int kTimerId = 1;
    static constexpr int kPeriodMilliseconds = 500;
    // Looks a wrong file must stay the same before its message is shown.
    static constexpr int kLooksBeforeReport = 4;

    explicit PictureWatcher(EditorObjects& objects) : objects_(objects) {}

    // The picture of this kind was just read from the current directory.
    void follow(theme::PictureKind kind);
    // After New or Open: every named picture, from the current directory.
    void followAll();
    // One look at the files.
    void look();

    struct Stamp {
        bool exists = false;
        std::uint64_t size = 0;
        std::int64_t modified = 0;  // nanoseconds
        std::uint64_t inode = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    struct Watched {
        std::string name;  // the theme's long name when followed; another name ends the watch
        std::string path;  // absolute
        Stamp shown;       // the file as last read or reported
        Stamp last;        // the file at the last look
        int sameLooks = 0;
    };

    const std::string& nameOf(theme::PictureKind kind) const;
    void reload(theme::PictureKind kind, Watched& watched);

    EditorObjects& objects_;
    std::array<Watched, theme::kPictureKinds.size()> watched_;
};

}  // namespace vnk::mendrit
