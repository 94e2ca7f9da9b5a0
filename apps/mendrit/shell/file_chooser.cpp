#include "apps/mendrit/shell/file_chooser.h"

#include "platform/system/files.h"

namespace vnk::editor {

const platform::FileFilter FileChooser::kThemeFilter{"Theme Files (*.the)", "*.the"};
const platform::FileFilter FileChooser::kPictureFilter{"Raw File Format (*.raw)", "*.raw"};
const platform::FileFilter FileChooser::kMusicFilter{"Music Module File (*.mod;*.s3m;*.mtm;*.xm)",
                                                     "*.mod;*.s3m;*.mtm;*.xm"};
const platform::FileFilter FileChooser::kSoundFilter{"Wave File (*.wav)", "*.wav"};

bool FileChooser::choose(const platform::FileFilter& filter, const std::optional<std::string>& initialFolder) {
    // A relative folder is taken from the current directory now.
    std::optional<std::string> folder = initialFolder;
    if (folder && !folder->starts_with('/')) folder = platform::joinPath(platform::currentDirectory(), *folder);
    // The last choice's full path, once there is one, decides the start folder.
    auto choice = platform::chooseFileToOpen(owner_, filter, folder, fullPath_);
    if (!choice) return false;
    fullPath_ = std::move(choice->fullPath);
    fileTitle_ = std::move(choice->fileTitle);
    return true;
}

}  // namespace vnk::editor
