#pragma once

#include "core/raster/bitmap_font.h"
#include "core/raster/frame_buffer.h"
#include "core/theme/piece_shape.h"
#include "core/theme/theme.h"

namespace vnk::editor {

// What a theme's screen is drawn with, built in this order and living for the
// whole run: the font keeps the frame's pixel address, the theme builds the shapes.
struct ThemeScreen {
    static constexpr const char* kFontPath = "./graphics/font.raw";

    // Reads the font sheet and the info panel relative to the current directory.
    ThemeScreen();
    ThemeScreen(const ThemeScreen&) = delete;
    ThemeScreen& operator=(const ThemeScreen&) = delete;

    FrameBuffer frame;
    BitmapFont font;
    PieceShapeSet shapes;
    Theme theme;
};

}  // namespace vnk::editor
