#pragma once

#include "tools/assetgen/picture.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::assetgen {

// The font as drawn in its source files: for each character, rows of '#'
// (ink) and '.' (none). A file holds any number of glyphs:
//
//     // a comment
//     glyph A        (a single character, or: space, quote, apostrophe, hash)
//     ..###..
//     ...            (exactly `height` rows, each at most `width` long)
class GlyphArt {
public:
    GlyphArt(int width, int height) : width_(width), height_(height) {}

    // Throws std::runtime_error naming the file and line of a fault.
    void parse(const std::string& text, const std::string& sourceName);
    void readFile(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    bool has(unsigned char c) const { return c < 128 && !rows_[c].empty(); }
    bool ink(unsigned char c, int x, int y) const;
    // The characters of `wanted` that have no glyph.
    std::string missing(std::string_view wanted) const;

    // The game's way of drawing text: 10 pixels a character, each ink pixel
    // trailed by two shadow pixels to its right when a shadow is given.
    void drawText(Picture& target, int x, int y, std::string_view text, Argb inkColour,
                  std::optional<Argb> shadowColour) const;

private:
    int width_;
    int height_;
    std::array<std::vector<std::string>, 128> rows_{};
};

// The 320 x 50 sheet the game's font is cut from: white ink on black.
Picture buildFontSheet(const GlyphArt& art);

}  // namespace vnk::assetgen
