#pragma once

#include <cstddef>
#include <string_view>

namespace vnk::raster {

// Where the font sheet keeps each glyph: 74 cells of glyph width x glyph
// height, one pixel of gap around each, in three rows. The font reads the
// sheet by it and the asset generator draws the shipped sheet by it.
namespace font_layout {

inline constexpr int kSheetWidth = 320;
inline constexpr int kSheetHeight = 50;
inline constexpr std::size_t kSheetPixels = static_cast<std::size_t>(kSheetWidth) * kSheetHeight;
// The shipped font's glyph cell.
inline constexpr int kGlyphWidth = 9;
inline constexpr int kGlyphHeight = 11;

// Sheet order: capitals, small letters, then digits and signs.
inline constexpr std::string_view kCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "abcdefghijklmnopqrstuvwxyz"
    "0123456789:-()\",!?'.& ";

struct Cell {
    int x = 0;
    int y = 0;
};

// The top-left sheet pixel of the glyph at `index` in kCharacters.
constexpr Cell cellOf(std::size_t index, int glyphWidth, int glyphHeight) {
    const int k = static_cast<int>(index % 26);
    if (index < 26) return {1 + k * (glyphWidth + 1), 1};
    if (index < 52) return {1 + k * (glyphWidth + 1), glyphHeight + 2};
    const int third = static_cast<int>(index - 52);
    const int y = 2 * glyphHeight + 3;
    if (third < 10) return {1 + third * (glyphWidth + 1), y};
    // The colon's cell is fixed; each sign after it is one cell further right.
    if (third == 10) return {101, y};
    return {102 + glyphWidth + (third - 11) * (glyphWidth + 1), y};
}

}  // namespace font_layout

}  // namespace vnk::raster
