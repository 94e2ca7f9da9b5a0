#include "apps/mendrit/shell/file_chooser.h"

#include "base/files.h"

namespace vnk::mendrit {

const gui::FileFilter FileChooser::kThemeFilter{"Theme Files (*.the)", "*.the"};
const gui::FileFilter FileChooser::kPictureFilter{"Raw File Format (*.raw)", "*.raw"};
const gui::FileFilter FileChooser::kMusicFilter{"Music Module File (*.mod;*.s3m;*.mtm;*.xm)", "*.mod;*.s3m;*.mtm;*.xm"};
const gui::FileFilter FileChooser::kSoundFilter{"Wave File (*.wav)", "*.wav"};

bool FileChooser::choose(const gui::FileFilter& filter, const std::optional<std::string>& initialFolder) {
    // A relative folder is taken from the current directory now.
    std::optional<std::string> folder = initialFolder;
    if (folder && !folder->starts_with('/')) folder = base::joinPath(base::currentDirectory(), *folder);
    // The last choice's full path, once there is one, decides the start folder.
    auto choice = gui::chooseFileToOpen(owner_, filter, folder, fullPath_);
    if (!choice) return false;
    fullPath_ = std::move(choice->fullPath);
    fileTitle_ = std::move(choice->fileTitle);
    return true;
}

}  // namespace vnk::mendrit
