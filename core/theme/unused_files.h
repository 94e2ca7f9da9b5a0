#pragma once

#include "core/theme/theme_check.h"

#include <string>
#include <string_view>
#include <vector>

namespace vnk::theme {

// The picture a theme package brings beside its theme file, which installed
// themes keep in their folder.
inline constexpr std::string_view kThemePreviewName = "preview.png";

// The files of a theme's folder that the theme does not name: what re-imports
// and undos leave behind. Names are compared without regard to case; the
// theme file, the package's preview, folders and hidden files are left out.
// Sorted as lists sort names.
std::vector<std::string> unusedFiles(const ThemeSettings& settings, const std::string& folder);

// "Files the theme does not use: a.raw, b.wav", or nothing when there are none.
std::string unusedFilesLine(const std::vector<std::string>& files);

}  // namespace vnk::theme
