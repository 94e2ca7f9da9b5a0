#pragma once

#include "core/raster/picture.h"

#include <optional>
#include <string>

namespace vnk::scene {
struct ThemeScreen;
}

namespace vnk::quorvel {

// A theme's screen as the game draws it, and what of it could not be drawn.
struct ThemePreview {
    raster::Surface screen;  // 320 x 240, in the screen's colours
    std::string missing;     // "" when every picture was drawn
};

// Draws the theme in `themeFolder` (an absolute path, a folder holding a
// theme file of its own name) with the sample scene, through the core's one
// composition, as `themekit render` draws it. `screen` holds the font and the
// information panel read from the game folder. The theme and its pictures are
// read by their paths, never through the current directory, so this runs on
// any thread. Nothing when the theme file cannot be read.
std::optional<ThemePreview> drawThemePreview(scene::ThemeScreen& screen, const std::string& themeFolder);

}  // namespace vnk::quorvel
