#pragma once

#include "core/raster/bitmap_font.h"
#include "core/raster/frame_buffer.h"
#include "core/theme/piece_shape.h"
#include "core/theme/theme.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vnk::editor {

// What a theme's screen is drawn with, built in this order and living for the
// whole run: the font keeps the frame's pixel address, the theme builds the shapes.
struct ThemeScreen {
    static constexpr const char* kFontPath = "./graphics/font.raw";

    // Reads the font sheet and the info panel relative to the current directory.
    ThemeScreen();

    // What went wrong reading the font sheet and the info panel, in that order.
    std::vector<std::string> loadErrors() const;
    ThemeScreen(const ThemeScreen&) = delete;
    ThemeScreen& operator=(const ThemeScreen&) = delete;

    FrameBuffer frame;
    BitmapFont font;
    PieceShapeSet shapes;
    Theme theme;

    // The part of the screen that depends only on the pictures and the
    // transparency (background, see-through panels, info panel), kept by the
    // composition and drawn again only when one of them changes.
    struct Layer {
        std::unique_ptr<Pixel16[]> pixels;
        bool valid = false;
        std::uint64_t pictureVersion = 0;
        std::uint16_t transparency = 0;
        bool hasBackground = false;
        bool hasWindow = false;
    } layer;
};

}  // namespace vnk::editor
