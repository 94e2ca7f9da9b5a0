/*
 * Tests `BitmapFont`, which cuts 9 x 11 glyph cells (placed by `font_layout::cellOf`) from a raw
 * sheet file and draws them into a 320-wide frame with an optional shadow. `load` writes the sheet
 * file and then builds the font, which reads it on construction; `changed` lists every non-black
 * frame pixel for comparison. The tests cover glyph cutting, shadow placement and overlap, the
 * dark-pixel rule, the 10-pixel advance, clipping at the frame's last pixel, and the error reports
 * when the sheet cannot be read.
 */
#include "core/raster/bitmap_font.h"
#include "platform/gui/error_box.h"

#include "core/raster/frame_buffer.h"
#include "tests/support/preview_fixture.h"

namespace vnk::testing {
namespace {

using raster::BitmapFont;
using raster::FrameBuffer;
using raster::Pixel16;
namespace layout = raster::font_layout;

// Set on every font `load` builds; expected pixels are compared against these two values.
constexpr Pixel16 kInk = 0xFFE0;
constexpr Pixel16 kShadow = 0x1B20;

class BitmapFontTest : public PreviewTest {
protected:
    // Writes the sheet as ./graphics/font.raw and loads the font from it.
    void load(const std::vector<Pixel16>& sheet) {
        // The file must exist before the constructor runs, since the font reads it there.
        writeBytes("graphics/font.raw", rawBytes(sheet));
        font = std::make_unique<BitmapFont>(frame.pixels(), "./graphics/font.raw", 16000, 9, 11);
        font->setColor(kInk);
        font->setShadowColor(kShadow);
    }
    // Every frame pixel that differs from black, as (x, y, value).
    std::vector<std::tuple<int, int, Pixel16>> changed() const {
        std::vector<std::tuple<int, int, Pixel16>> out;
        // 76800 is 320 x 240 read row by row: index 16010 is x = 10, y = 50.
        for (int i = 0; i < 76800; ++i) {
            if (frame.pixels()[i] != 0) out.emplace_back(i % 320, i / 320, frame.pixels()[i]);
        }
        return out;
    }

    FrameBuffer frame;
    std::unique_ptr<BitmapFont> font;
};

TEST_F(BitmapFontTest, CutsEachOfThe74GlyphsFromItsCellAndNoGapPixel) {
    // With the cell gaps inked, exactly one changed pixel per glyph shows that gap ink is never
    // drawn.
    load(identitySheet(/*inkedGaps=*/true));
    ASSERT_TRUE(boxes().empty());
    for (char c : layout::kCharacters) {
        SCOPED_TRACE(std::string("glyph '") + c + "'");
        frame.clear();
        font->drawGlyph(static_cast<unsigned char>(c), 40, 100);
        EXPECT_EQ(changed().size(), 1u);
        EXPECT_EQ(readIdentityGlyph(frame.pixels(), 40, 100, kInk), c);
    }
    // Codes outside the font's characters: 0, three symbols, one past 'z', and 127.
    for (int c : {0, int{'#'}, int{'+'}, int{'@'}, 'z' + 1, 127})
        EXPECT_FALSE(font->hasGlyph(static_cast<unsigned char>(c))) << c;
}

TEST_F(BitmapFontTest, TopLeftInkWithShadowChangesExactlyThreePixels) {
    std::vector<Pixel16> sheet(16000, 0);
    const layout::Cell a = layout::cellOf(0, 9, 11);
    // The top-left pixel of the cell that 'A' is drawn from.
    sheet[a.y * 320 + a.x] = 0x0821;  // any non-zero value is ink
    load(sheet);

    font->setShadow(true);
    font->drawGlyph('A', 10, 10);
    using P = std::tuple<int, int, Pixel16>;
    // The shadow takes the two pixels to the right of the ink on the same row, and none below.
    EXPECT_EQ(changed(), (std::vector<P>{{10, 10, kInk}, {11, 10, kShadow}, {12, 10, kShadow}}));

    frame.clear();
    font->setShadow(false);
    font->drawGlyph('A', 10, 10);
    EXPECT_EQ(changed(), (std::vector<P>{{10, 10, kInk}}));
}

TEST_F(BitmapFontTest, InkWinsOverTheShadowOfItsLeftNeighbourAndTrailsLeaveTheCell) {
    // Ink at columns 0, 1 and 8 of row 2.
    std::vector<Pixel16> sheet(16000, 0);
    const layout::Cell n = layout::cellOf(layout::kCharacters.find('N'), 9, 11);
    // Row 2 of the cell, so it is drawn at y = 50 + 2 = 52.
    for (int col : {0, 1, 8}) sheet[(n.y + 2) * 320 + n.x + col] = 0xFFFF;
    load(sheet);
    font->setShadow(true);
    font->drawGlyph('N', 100, 50);
    using P = std::tuple<int, int, Pixel16>;
    // Column 1's ink replaces column 0's shadow at x = 101, and column 8's shadow at 109 and 110
    // falls outside the cell's columns 100 to 108.
    EXPECT_EQ(changed(), (std::vector<P>{{100, 52, kInk},
                                         {101, 52, kInk},
                                         {102, 52, kShadow},
                                         {103, 52, kShadow},
                                         {108, 52, kInk},
                                         {109, 52, kShadow},
                                         {110, 52, kShadow}}));
}

TEST_F(BitmapFontTest, DarkSheetPixelsAreNotInk) {
    std::vector<Pixel16> sheet(16000, 0);
    // The sheet is three bytes a pixel, red, green and blue, so `set` writes them straight into
    // the file bytes.
    load(sheet);  // the loader reads through the file conversion: write the bytes by hand
    std::vector<std::uint8_t> bytes = rawBytes(sheet);
    const layout::Cell b = layout::cellOf(1, 9, 11);
    auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t bl) {
        const std::size_t i = (static_cast<std::size_t>(b.y + y) * 320 + b.x + x) * 3;
        bytes[i] = r;
        bytes[i + 1] = g;
        bytes[i + 2] = bl;
    };
    set(0, 0, 7, 3, 7);
    set(1, 0, 8, 0, 0);
    // Of (7, 3, 7) at x = 0 and (8, 0, 0) at x = 1, only the second may come out as ink.
    writeBytes("graphics/font.raw", bytes);
    // This font's shadow is never turned on, so only ink can show.
    font = std::make_unique<BitmapFont>(frame.pixels(), "./graphics/font.raw", 16000, 9, 11);
    font->setColor(kInk);
    font->drawGlyph('B', 0, 0);
    using P = std::tuple<int, int, Pixel16>;
    EXPECT_EQ(changed(), (std::vector<P>{{1, 0, kInk}}));
}

TEST_F(BitmapFontTest, TextAndNumbersAdvanceTenPixelsAGlyph) {
    load(identitySheet());
    struct Case {
        std::string text;  // as drawText gets it, or a number's decimal form
        std::string shows;
        bool number;
        std::int32_t value;
    };
    // Numbers print in decimal with a leading minus, including INT32_MIN; a byte with no glyph
    // still takes its 10 pixels.
    const Case cases[] = {
        {"Next", "Next", false, 0},
        {"00:01:34", "00:01:34", false, 0},
        {"", "36500", true, 36500},
        {"", "-7", true, -7},
        {"", "0", true, 0},
        {"", "-2147483648", true, INT32_MIN},
        // No glyph: nothing drawn, the place still taken.
        {"A#\x80z", "A  z", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        frame.clear();
        if (c.number)
            font->drawNumber(c.value, 8, 165);
        else
            font->drawText(c.text.c_str(), 8, 165);
        std::string seen;
        for (std::size_t i = 0; i < c.shows.size(); ++i) {
            // Glyph i sits at x = 8 + 10 * i, so the fourth is read at x = 38.
            seen += readIdentityGlyph(frame.pixels(), 8 + 10 * static_cast<int>(i), 165, kInk);
        }
        EXPECT_EQ(seen, c.shows);
        // Each visible character draws one pixel on this sheet and each blank none.
        EXPECT_EQ(changed().size(), c.shows.size() - std::count(c.shows.begin(), c.shows.end(), ' '));
    }
}

TEST_F(BitmapFontTest, NextWithShadowReachesX284) {
    // Every glyph inked down its last column.
    std::vector<Pixel16> sheet(16000, 0);
    for (std::size_t i = 0; i < layout::kCharacters.size(); ++i) {
        const layout::Cell cell = layout::cellOf(i, 9, 11);
        for (int r = 0; r < 11; ++r) sheet[(cell.y + r) * 320 + cell.x + 8] = 0xFFFF;
    }
    load(sheet);
    font->setShadow(true);
    font->drawText("Next", 244, 127);
    int rightmost = 0;
    for (const auto& [x, y, value] : changed()) rightmost = std::max(rightmost, x);
    // The last glyph starts at 244 + 30 = 274, its column 8 is at 282, and its shadow reaches 284.
    EXPECT_EQ(rightmost, 284);
    for (int x : {252, 262, 272, 282}) EXPECT_EQ(frame.pixels()[127 * 320 + x], kInk) << x;
    EXPECT_EQ(frame.pixels()[127 * 320 + 283], kShadow);
}

TEST_F(BitmapFontTest, BlankSpaceCellDrawsNothing) {
    std::vector<Pixel16> sheet = identitySheet();
    for (int r = 0; r < 11; ++r) {
        // Blanks the 9 x 11 block at x 211 to 219, y 25 to 35; `hasGlyph(' ')` stays true, so a
        // blank cell is still a glyph that draws nothing.
        for (int c = 0; c < 9; ++c) sheet[(25 + r) * 320 + 211 + c] = 0;
    }
    load(sheet);
    ASSERT_TRUE(font->hasGlyph(' '));
    font->setShadow(true);
    font->drawText("   ", 0, 0);
    EXPECT_TRUE(changed().empty());
}

TEST_F(BitmapFontTest, UnreadableSheetShowsTheReaderBoxThenTheFontBoxAndDrawsNothing) {
    struct Case {
        const char* name;
        std::size_t bytes;  // of ./graphics/font.raw; 0: no file
        std::string readerBox;
    };
    // 16000 pixels at three bytes each make 48000, so 47999 and 48003 fall on either side.
    const Case cases[] = {
        {"missing", 0, "Error: Cannot open file ./graphics/font.raw"},
        {"short", 47999, "Error: Invalid file size"},
        {"long", 48003, "Error: Invalid file size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRecords();
        // Clears any file an earlier case wrote, so the missing case really has no file.
        std::filesystem::remove_all("graphics");
        if (c.bytes) writeBytes("graphics/font.raw", std::vector<std::uint8_t>(c.bytes, 0xFF));
        BitmapFont broken(frame.pixels(), "./graphics/font.raw", 16000, 9, 11);
        // As the editor shows what the load reports.
        for (const std::string& error : broken.loadErrors()) gui::showError(error);
        EXPECT_EQ(boxes(), (std::vector<Box>{
                               errorBox(c.readerBox),
                               errorBox("Cannot load font table.\nSoftware is not properly installed."),
                           }));
        // After a failed load no character has a glyph, so even shadowed text draws nothing.
        for (char ch : layout::kCharacters) EXPECT_FALSE(broken.hasGlyph(static_cast<unsigned char>(ch)));
        broken.setShadow(true);
        broken.drawText("Score", 9, 151);
        EXPECT_TRUE(changed().empty());
    }
}

TEST_F(BitmapFontTest, TrailPastTheLastFramePixelIsDropped) {
    std::vector<Pixel16> sheet(16000, 0);
    const layout::Cell a = layout::cellOf(0, 9, 11);
    // Drawn at 311 + 8 = 319 and 229 + 10 = 239, the frame's last pixel, so its shadow at 320 and
    // 321 is dropped and does not wrap onto another row.
    sheet[(a.y + 10) * 320 + a.x + 8] = 0xFFFF;  // bottom-right ink
    load(sheet);
    font->setShadow(true);
    font->drawGlyph('A', 311, 229);
    using P = std::tuple<int, int, Pixel16>;
    EXPECT_EQ(changed(), (std::vector<P>{{319, 239, kInk}}));
}

}  // namespace
}  // namespace vnk::testing
