#pragma once

#include "core/raster/pixel16.h"

#include <string>

namespace vnk::gui {
class MainWindow;
}

namespace vnk::theme {
class ColorPalette;
class Theme;
}  // namespace vnk::theme

namespace vnk::mendrit {

// What a screen reader calls the preview.
inline constexpr const char* kPreviewName = "Preview of the game screen";

// A colour as words: its name when it is one of the palette's, else its red,
// green and blue on the screen (0 to 255 each).
std::string colourWords(const theme::ColorPalette& palette, raster::Pixel16 colour);

// What the preview shows, in words: the theme's name, its pictures, the
// transparency and the font colours.
std::string previewDescription(const theme::Theme& theme);

// Tells the window's screen-reader side what the preview now shows.
void describePreview(const theme::Theme& theme, gui::MainWindow* window);

}  // namespace vnk::mendrit
