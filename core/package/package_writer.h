#pragma once

#include "base/status.h"
#include "core/package/package_reader.h"
#include "core/theme/theme_check.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::package {

// The zip bytes of a package: the folder themeName/ and each file in it,
// names stored as given (marked UTF-8 when they are), deflated. Nothing when
// the archive library fails.
std::optional<std::string> packageBytes(const std::string& themeName, const std::vector<PackageFile>& files);

struct PackResult {
    base::Status status;  // why no package was written
    std::string themeName;
    std::vector<theme::Finding> findings;   // the checker's: errors refuse, warnings are shown
};

// Packs the theme folder N (holding N.the) into `packagePath`: the checker
// runs first and any error refuses; then the theme file, the files its record
// names (by their names on disk) and `previewPng` as preview.png go into the
// package, written through replaceFile.
PackResult packTheme(const std::string& themeFolder, const std::string& packagePath, std::string_view previewPng);

// The package name a theme gets by default: "N.vnktheme".
std::string defaultPackageName(const std::string& themeName);

}  // namespace vnk::package
