#pragma once

#include "base/status.h"
#include "core/package/package_reader.h"
#include "core/raster/picture_codec.h"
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
    bool hasErrors() const;
};

// The checker's verdict on the theme folder N (holding N.the) before it is
// packed: not a theme folder, or any error, refuses, the errors named.
PackResult checkForPacking(theme::ThemeChecker& checker, const std::string& themeFolder);

// Acts on that verdict: refuses again when it refused; otherwise draws the
// preview as `themekit render` draws it (font and panel from `gameFolder`)
// and packs the theme file, the files its record names (by their names on
// disk) and the preview as preview.png into `packagePath`, written through
// replaceFile.
PackResult writePackage(raster::PictureCodec& codec, const std::string& themeFolder, const PackResult& verdict,
                        const std::string& packagePath, const std::string& gameFolder);

// Both in one go.
PackResult packTheme(theme::ThemeChecker& checker, const std::string& themeFolder, const std::string& packagePath,
                     const std::string& gameFolder);

// The package name a theme gets by default: "N.vnktheme".
std::string defaultPackageName(const std::string& themeName);

}  // namespace vnk::package
