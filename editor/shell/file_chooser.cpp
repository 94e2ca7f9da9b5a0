/*
 * Defines the four file-type filters and lets the user pick a file to open. The full path and
 * title of the last choice are kept; that path seeds the next dialog, and a cancelled dialog
 * leaves both untouched.
 */
#include "editor/shell/file_chooser.h"

#include "platform/files.h"

namespace vnk::editor {

const platform::FileFilter FileChooser::kThemeFilter{"Theme Files (*.the)", "*.the"};
const platform::FileFilter FileChooser::kPictureFilter{"Raw File Format (*.raw)", "*.raw"};
const platform::FileFilter FileChooser::kMusicFilter{"Music Module File (*.mod;*.s3m;*.mtm;*.xm)",
                                                     "*.mod;*.s3m;*.mtm;*.xm"};
const platform::FileFilter FileChooser::kSoundFilter{"Wave File (*.wav)", "*.wav"};

bool FileChooser::choose(const platform::FileFilter& filter, const std::optional<std::string>& initialFolder) {
    std::optional<std::string> folder = initialFolder;
    // "themes" may be spelled otherwise on disk.
    if (folder) {
        // When no folder on disk matches, the folder is kept as given, so the dialog still gets a
        // starting folder.
        if (auto onDisk = platform::resolveExisting(*folder)) folder = std::move(onDisk);
    }
    auto choice = platform::chooseFileToOpen(owner_, filter, folder, fullPath_);
    if (!choice) return false;
    fullPath_ = std::move(choice->fullPath);
    fileTitle_ = std::move(choice->fileTitle);
    return true;
}

}  // namespace vnk::editor
