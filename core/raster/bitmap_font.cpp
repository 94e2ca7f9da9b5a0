/*
 * Cuts a font sheet into glyphs, one per character, and draws text into a pixel target with rows
 * 320 pixels long. load reads the raw sheet and copies each character's cell, placed by
 * font_layout, into its own buffer. For narrow glyphs it also stores each row as a bit mask.
 * drawGlyph uses the mask when the glyph and its shadow lie wholly inside the target, a plain
 * pixel loop when no mask exists, and a clipped loop otherwise.
 */
#include "core/raster/bitmap_font.h"

#include "core/raster/font_layout.h"
#include "core/raster/frame_buffer.h"
#include "core/raster/raw_image.h"

#include <bit>
#include <charconv>
#include <vector>

namespace vnk::raster {

namespace {

constexpr int kSheetRow = raster::font_layout::kSheetWidth;
constexpr int kTargetRow = FrameBuffer::kWidth;
constexpr std::size_t kTargetPixels = static_cast<std::size_t>(FrameBuffer::kWidth) * FrameBuffer::kHeight;

}  // namespace

BitmapFont::BitmapFont(Pixel16* target, const std::string& sheetPath, std::size_t pixelCount, int glyphWidth,
                       int glyphHeight)
    : target_(target),
      glyphWidth_(static_cast<std::int8_t>(glyphWidth)),
      glyphHeight_(static_cast<std::int8_t>(glyphHeight)) {
    load(sheetPath, pixelCount);
}

BitmapFont::BitmapFont(FrameBuffer& target, const std::string& sheetPath, std::size_t pixelCount, int glyphWidth,
                       int glyphHeight)
    : BitmapFont(target.pixels(), sheetPath, pixelCount, glyphWidth, glyphHeight) {
    // Set after delegating, so drawGlyph can report each write to the frame buffer.
    frame_ = &target;
}

void BitmapFont::load(const std::string& sheetPath, std::size_t pixelCount) {
    std::vector<Pixel16> sheet(pixelCount);
    if (const base::Status read = readRawImage(sheet.data(), sheetPath, pixelCount); !read) {
        // After a failed read no glyph is cut, so hasGlyph is false for every character and
        // drawing draws nothing.
        loadErrors_ = {read.message(), "Cannot load font table.\nSoftware is not properly installed."};
        return;
    }
    const int w = glyphWidth_;
    const int h = glyphHeight_;
    auto cut = [&](unsigned char c, int x, int y) {
        // A sheet too small for the layout leaves the glyphs it cannot hold empty.
        const std::size_t last = static_cast<std::size_t>(y + h - 1) * kSheetRow + x + w;
        if (w <= 0 || h <= 0 || last > sheet.size()) return;
        auto glyph = std::make_unique<Pixel16[]>(static_cast<std::size_t>(w) * h);
        for (int r = 0; r < h; ++r) {
            const Pixel16* row = sheet.data() + static_cast<std::size_t>(y + r) * kSheetRow + x;
            std::copy(row, row + w, glyph.get() + static_cast<std::size_t>(r) * w);
        }
        // A mask is kept only when a row plus its two shadow pixels fit 32 bits, so for widths up
        // to 30; wider glyphs use the pixel loop. make_unique zero-fills the rows before the bits
        // are set.
        if (w + 2 <= 32) {
            auto bits = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(h));
            for (int r = 0; r < h; ++r) {
                for (int j = 0; j < w; ++j) {
                    if (glyph[static_cast<std::size_t>(r) * w + j] != 0) bits[r] |= std::uint32_t{1} << j;
                }
            }
            rowBits_[c] = std::move(bits);
        }
        glyphs_[c] = std::move(glyph);
    };
    // Characters are cut in kCharacters order, so a character listed twice keeps its later cut.
    for (std::size_t i = 0; i < raster::font_layout::kCharacters.size(); ++i) {
        const raster::font_layout::Cell cell = raster::font_layout::cellOf(i, w, h);
        cut(static_cast<unsigned char>(raster::font_layout::kCharacters[i]), cell.x, cell.y);
    }
}

void BitmapFont::drawGlyph(unsigned char c, int x, int y) {
    if (!hasGlyph(c)) return;
    if (frame_) frame_->noteWrite();
    const Pixel16* glyph = glyphs_[c].get();
    // The indices are 64-bit so large or negative coordinates do not overflow; last reaches two
    // pixels past the last row's end to cover the shadow.
    const long long first = static_cast<long long>(y) * kTargetRow + x;
    const long long last = first + static_cast<long long>(glyphHeight_ - 1) * kTargetRow + glyphWidth_ - 1 + 2;
    if (first >= 0 && last < static_cast<long long>(kTargetPixels)) {
        // Wholly inside the frame, shadow trail included: no pixel needs a check.
        Pixel16* d = target_ + first;
        if (const std::uint32_t* bits = rowBits_[c].get()) {
            // The same pixels as below: a drawn pixel takes the colour, and the two
            // after it take the shadow unless drawn themselves. Locals, as the
            // frame's pixels could otherwise be this font's own members for all
            // the compiler knows, and each would be read again after every store.
            const Pixel16 color = color_;
            const Pixel16 shadowColor = shadowColor_;
            const bool shadow = shadow_;
            const int rows = glyphHeight_;
            for (int r = 0; r < rows; ++r, d += kTargetRow) {
                std::uint32_t drawn = bits[r];
                // trail is the pixels one or two to the right of a drawn pixel that are not drawn
                // themselves: drawn 0b101 gives (0b1010 | 0b10100) & ~0b101 = 0b11010, so shadow
                // at 1, 3 and 4 and colour at 0 and 2.
                std::uint32_t trail = shadow ? ((drawn << 1) | (drawn << 2)) & ~drawn : 0;
                // Each pass writes the pixel of the lowest set bit and clears that bit, so the
                // cost follows the set pixels, not the width.
                for (; trail != 0; trail &= trail - 1) d[std::countr_zero(trail)] = shadowColor;
                for (; drawn != 0; drawn &= drawn - 1) d[std::countr_zero(drawn)] = color;
            }
            return;
        }
        for (int r = 0; r < glyphHeight_; ++r, d += kTargetRow) {
            const Pixel16* row = glyph + r * glyphWidth_;
            for (int j = 0; j < glyphWidth_; ++j) {
                if (row[j] == 0) continue;
                d[j] = color_;
                // Going left to right lets a later drawn pixel overwrite shadow an earlier one put
                // there, which gives the same result as the mask path.
                if (shadow_) {
                    d[j + 1] = shadowColor_;
                    d[j + 2] = shadowColor_;
                }
            }
        }
        return;
    }
    // The shadow trail of a glyph at the very end of the frame would run past
    // its pixels; such pixels are dropped, everything else is drawn as asked.
    auto put = [this](long long index, Pixel16 value) {
        // Any index outside the target is dropped, so a glyph lying partly before its start or
        // past its end is drawn clipped.
        if (index >= 0 && static_cast<std::size_t>(index) < kTargetPixels) target_[index] = value;
    };
    long long d = first;
    for (int r = 0; r < glyphHeight_; ++r, d += kTargetRow) {
        for (int j = 0; j < glyphWidth_; ++j) {
            if (glyph[r * glyphWidth_ + j] == 0) continue;
            put(d + j, color_);
            if (shadow_) {
                put(d + j + 1, shadowColor_);
                put(d + j + 2, shadowColor_);
            }
        }
    }
}

void BitmapFont::drawText(const char* text, int x, int y) {
    for (const char* p = text; *p != '\0'; ++p) {
        drawGlyph(static_cast<unsigned char>(*p), x, y);
        // Every character advances the position, with or without a glyph.
        x += glyphWidth_ + spacing_;
    }
}

NumberText numberText(std::int32_t n) {
    NumberText number;
    // to_chars may fill at most 15 characters, so the zero-filled last byte always ends the text;
    // an int32 needs at most 11, as in -2147483648.
    number.length = static_cast<std::size_t>(std::to_chars(number.text, number.text + sizeof number.text - 1, n).ptr -
                                             number.text);
    return number;
}

void BitmapFont::drawNumber(std::int32_t n, int x, int y) { drawText(numberText(n).text, x, y); }

}  // namespace vnk::raster
