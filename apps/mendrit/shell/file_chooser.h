#pragma once

#include "platform/gui/file_dialog.h"

#include <optional>
#include <string>

namespace vnk::gui {
class Window;
}

namespace vnk::mendrit {

// The editor's one open-file dialog. It remembers the last choice: each use
// starts in the last chosen file's folder with its name filled in, and a
// choice leaves the current directory at the chosen file's folder, where the
// commands open it by its bare name.
class FileChooser {
public:
    static const gui::FileFilter kThemeFilter;
    static const gui::FileFilter kPictureFilter;
    static const gui::FileFilter kMusicFilter;
    static const gui::FileFilter kSoundFilter;

    void setOwner(gui::Window* owner) { owner_ = owner; }

    // True when an existing file was chosen; a cancel leaves both names as they were.
    bool choose(const gui::FileFilter& filter, const std::optional<std::string>& initialFolder);

    const std::string& fullPath() const { return fullPath_; }
    const std::string& fileTitle() const { return fileTitle_; }

private:
    gui::Window* owner_ = nullptr;
    std::string fullPath_;
    std::string fileTitle_;
};

}  // namespace vnk::mendrit
