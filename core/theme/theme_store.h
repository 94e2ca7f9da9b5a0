#pragma once

#include "base/status.h"
#include "core/theme/picture_kinds.h"

#include <string>
#include <vector>

namespace vnk::theme {

class Theme;

// What reading a theme file into the theme found.
struct ThemeLoad {
    bool read = false;                       // false: the file could not be read, the theme is as it was
    std::vector<std::string> pictureErrors;  // each picture that failed, in the order they were read
    std::vector<PictureKind> failedPictures; // which ones, in the same order
};

// Loads a theme file (a bare name: from where the caller stands): resets the
// theme, takes the record, looks up the long names in the file's folder and
// reads the pictures from there. A picture that fails keeps its name (so it
// can be shown) and is left black.
ThemeLoad loadThemeFile(Theme& theme, const std::string& fileName);

// Writes the theme file into the theme's folder, each name field taking the
// short name of its file there. Either the whole record
// with every name it must hold, or nothing: on failure the old file and the
// theme's record stay as they were.
base::Status storeThemeFile(Theme& theme);

}  // namespace vnk::theme
