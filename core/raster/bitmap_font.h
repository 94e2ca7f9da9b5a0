#pragma once

#include "core/raster/frame_buffer.h"
#include "core/raster/pixel16.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vnk::raster {

// The game's bitmap font: 74 glyphs cut from a 320 x 50 sheet, drawn straight
// into the frame buffer's pixels (row length 320).
// A figure as "%d" writes it, without a formatter's set-up for every figure drawn.
struct NumberText {
    char text[16] = {};  // zero-terminated
    std::size_t length = 0;
};
NumberText numberText(std::int32_t n);

class BitmapFont {
public:
    // Loads at once; a failed load leaves every glyph empty and says why in loadErrors().
    BitmapFont(Pixel16* target, const std::string& sheetPath, std::size_t pixelCount, int glyphWidth,
               int glyphHeight);
    // Drawing into a frame buffer's pixels counts as its writes.
    BitmapFont(FrameBuffer& target, const std::string& sheetPath, std::size_t pixelCount, int glyphWidth,
               int glyphHeight);

    void setColor(Pixel16 color) { color_ = color; }
    void setShadow(bool on) { shadow_ = on; }
    void setShadowColor(Pixel16 color) { shadowColor_ = color; }

    // A character without a glyph draws nothing; text still advances by glyph width + spacing.
    void drawGlyph(unsigned char c, int x, int y);
    void drawText(const char* text, int x, int y);
    void drawNumber(std::int32_t n, int x, int y);

    bool hasGlyph(unsigned char c) const { return c < 128 && glyphs_[c] != nullptr; }
    // How far one character moves the next, and how high a line is.
    int advance() const { return glyphWidth_ + spacing_; }
    int glyphHeight() const { return glyphHeight_; }
    Pixel16 color() const { return color_; }
    Pixel16 shadowColor() const { return shadowColor_; }
    bool shadow() const { return shadow_; }
    // What the load went wrong on, in the order a user should read it; empty when it loaded.
    const std::vector<std::string>& loadErrors() const { return loadErrors_; }

private:
    void load(const std::string& sheetPath, std::size_t pixelCount);

    std::vector<std::string> loadErrors_;
    std::array<std::unique_ptr<Pixel16[]>, 128> glyphs_{};
    // Each glyph row as bits (bit j: pixel j drawn), where a row and its
    // shadow trail fit 32 bits: drawn a set bit at a time, with no test per pixel.
    std::array<std::unique_ptr<std::uint32_t[]>, 128> rowBits_{};
    Pixel16* target_;
    FrameBuffer* frame_ = nullptr;
    std::int8_t glyphWidth_;
    std::int8_t glyphHeight_;
    std::int8_t spacing_ = 1;
    Pixel16 color_ = 0xFFFF;
    bool shadow_ = false;
    Pixel16 shadowColor_ = 0x1B20;
};

}  // namespace vnk::raster
