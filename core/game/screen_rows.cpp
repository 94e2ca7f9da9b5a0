/*
 * Draws rows of text over the game's frame. drawScreenRows darkens the whole frame and centres up
 * to kMostScreenRows rows vertically. It lights a whole row or a single cell by blending white
 * over it. Each cell's text is drawn left-, right- or centre-aligned, cut at the right edge, with
 * an optional cursor bar after it. ScreenRow::text joins a row's non-empty cells with single
 * spaces.
 */
#include "core/game/screen_rows.h"

#include "core/raster/font_layout.h"
#include "core/scene/theme_screen.h"

#include <algorithm>

namespace vnk::game {

namespace {

using raster::Pixel16;
constexpr int kWidth = raster::FrameBuffer::kWidth;
constexpr int kHeight = raster::FrameBuffer::kHeight;
constexpr int kDarkLevel = 216;  // the game stays in sight, its texts do not compete
constexpr int kRowLight = 72;
constexpr int kCellLight = 112;

// Each character advances kScreenAdvance pixels and the last one's trailing gap is left out; at an
// advance of 6, three characters measure 17.
int textWidth(const std::string& text) { return static_cast<int>(text.size()) * kScreenAdvance - 1; }

// Clips the rectangle to the frame, then blends it one pixel row at a time; a width of zero or
// less draws nothing.
void light(raster::FrameBuffer& frame, int x, int y, int w, int h, int level) {
    static const std::vector<Pixel16> white(static_cast<std::size_t>(kWidth), 0xFFFF);
    x = std::max(0, x);
    w = std::min(w, kWidth - x);
    h = std::min(h, kHeight - y);
    for (int r = std::max(0, y); r < y + h && w > 0; ++r) frame.blendRect(white.data(), 0, 0, x, r, w, 1, level, kWidth);
}

}  // namespace

std::string ScreenRow::text() const {
    std::string joined;
    for (const ScreenCell& c : cells) {
        if (c.text.empty()) continue;
        joined += (joined.empty() ? "" : " ") + c.text;
    }
    return joined;
}

ScreenRow centredRow(std::string text) {
    ScreenRow row;
    row.cells.push_back({std::move(text), 0, ScreenCell::Align::Centre});
    return row;
}

void drawScreenRows(scene::ThemeScreen& screen, const std::vector<ScreenRow>& rows) {
    static const std::vector<Pixel16> black(static_cast<std::size_t>(kWidth), 0);
    raster::FrameBuffer& frame = screen.frame;
    for (int y = 0; y < kHeight; ++y) frame.blendRect(black.data(), 0, 0, 0, y, kWidth, 1, kDarkLevel, kWidth);
    const std::size_t count = std::min(rows.size(), kMostScreenRows);
    // Centres the block of rows: three rows of height 10 in a 100-pixel frame start at (100 - 30)
    // / 2 + 1 = 36.
    int y = (kHeight - static_cast<int>(count) * kScreenRowHeight) / 2 + 1;
    raster::BitmapFont& font = screen.font;
    for (std::size_t i = 0; i < count; ++i, y += kScreenRowHeight) {
        const ScreenRow& row = rows[i];
        // The light starts one pixel above the text's top.
        if (row.lit) light(frame, 0, y - 1, kWidth, kScreenRowHeight, kRowLight);
        for (const ScreenCell& cell : row.cells) {
            const int width = textWidth(cell.text);
            const int x = cell.align == ScreenCell::Align::Left    ? cell.x
                          : cell.align == ScreenCell::Align::Right ? cell.x - width
                                                                   : (kWidth - width) / 2;
            // At least two characters wide plus two pixels on each side, so an empty cell being
            // edited still shows as lit.
            if (cell.lit) light(frame, x - 2, y - 1, std::max(width, kScreenAdvance * 2) + 4, kScreenRowHeight, kCellLight);
            // Never past the frame's edge: what does not fit is cut.
            const int left = std::max(0, x);
            // Keeps only whole characters that fit up to two pixels short of the right edge; a
            // cell starting left of 0 is drawn from 0 without shifting its text.
            const std::string shown = cell.text.substr(0, static_cast<std::size_t>((kWidth - left - 2) / kScreenAdvance));
            if (!shown.empty()) font.drawText(shown.c_str(), left, y);
            if (cell.cursor) {
                // A bar under the next character's place.
                const int barX = x + static_cast<int>(cell.text.size()) * kScreenAdvance;
                const int barWidth = raster::font_layout::kGlyphWidth - 2;
                if (barX + barWidth <= kWidth) {
                    const std::vector<Pixel16> bar(static_cast<std::size_t>(barWidth), font.color());
                    frame.copyRect(bar.data(), 0, 0, barX, y + raster::font_layout::kGlyphHeight - 2, barWidth, 1,
                                   barWidth);
                }
            }
        }
    }
}

}  // namespace vnk::game
