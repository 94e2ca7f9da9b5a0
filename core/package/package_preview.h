#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vnk::package {

// The preview of a saved theme as `themekit render` draws it, as PNG bytes
// through the installed picture codec: the theme file is opened as the
// editor's Open does, with the font and the information panel from
// `gameFolder`. Nothing when no codec is installed or the theme cannot be
// read; `problems` gets what went wrong.
std::optional<std::string> themePreviewPng(const std::string& themeFolder, const std::string& gameFolder,
                                           std::vector<std::string>& problems);

}  // namespace vnk::package
