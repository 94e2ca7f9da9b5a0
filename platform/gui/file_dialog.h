#pragma once

#include "platform/gui/window.h"

#include <optional>
#include <string>

namespace vnk::gui {

struct FileFilter {
    std::string description;  // shown as given
    std::string patterns;     // "*.mod;*.s3m": split at ';', matched without regard to case
    // The dialog's title: a command's own name; empty, the platform's ("Open", "Save As").
    std::string title = {};
};

struct FileChoice {
    std::string fullPath;
    std::string fileTitle;  // bare name: name and extension, no folder
};

// The modal open-file dialog. The file must exist. The start folder is the
// folder of initialFileName when it has one, else initialFolder, else the
// current directory. A choice makes the chosen file's folder current.
std::optional<FileChoice> chooseFileToOpen(Window* owner, const FileFilter& filter,
                                           const std::optional<std::string>& initialFolder,
                                           const std::string& initialFileName);

// The modal save-file dialog, starting in startFolder with initialName
// filled in; gives the absolute path to write, with the filter's extension
// added when the name has none of its patterns. The current directory stays.
std::optional<std::string> chooseFileToSave(Window* owner, const FileFilter& filter, const std::string& startFolder,
                                            const std::string& initialName);

// True when a bare name matches one of the filter's patterns, without regard to case.
bool matchesFilter(const FileFilter& filter, const std::string& name);

}  // namespace vnk::gui
