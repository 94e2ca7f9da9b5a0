/*
 * Checks the graphics files the game ships against what the drawing code expects of them. Each
 * character of the font layout is drawn alone into a real FrameBuffer, and its inked pixels are
 * compared with every other glyph and with the limits of the glyph cell. The game-information
 * panel is read as a raw image, and its zero pixels are counted. Both tests run in the PreviewTest
 * fixture, whose boxes() must stay empty once the font is built.
 */
#include "core/raster/bitmap_font.h"
#include "core/raster/frame_buffer.h"
#include "core/raster/raw_image.h"
#include "tests/support/preview_fixture.h"

#include <set>

namespace vnk::testing {
namespace {

using raster::Pixel16;
namespace layout = raster::font_layout;

// The folder comes from the VNK_GAME_DIR macro, so the tests read the files the game itself loads.
const std::string kGraphics = std::string(VNK_GAME_DIR) + "/graphics/";

using ShippedGraphicsTest = PreviewTest;

// The ink of one glyph as (column, row) pairs, drawn without shadow.
std::set<std::pair<int, int>> inkOf(raster::BitmapFont& font, raster::FrameBuffer& frame, char c) {
    // inkOf runs once per character on the same frame, so without this clear the pixels of earlier
    // glyphs would be counted as ink of this one.
    frame.clear();
    font.drawGlyph(static_cast<unsigned char>(c), 0, 0);
    std::set<std::pair<int, int>> ink;
    // Only the 12 by 11 corner at the origin is scanned. Frame rows are 320 pixels wide, so the
    // pixel at (x, y) is at index y * 320 + x; for example (3, 2) is index 643.
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (frame.pixels()[y * 320 + x] != 0) ink.emplace(x, y);
        }
    }
    return ink;
}

TEST_F(ShippedGraphicsTest, FontHasADistinctGlyphForEveryCharacterThatKeepsToItsPlace) {
    raster::FrameBuffer frame;
    raster::BitmapFont font(frame.pixels(), kGraphics + "font.raw", 16000, 9, 11);
    // Building the font must not have put up any box that the fixture records.
    ASSERT_TRUE(boxes().empty());
    // Any non-zero colour works here, because inkOf counts every non-zero pixel as ink; with
    // colour 0 every glyph would read as blank.
    font.setColor(0xFFFF);

    // Each entry is a whole ink pattern, so insert fails only when an earlier character drew
    // exactly the same pixels.
    std::set<std::set<std::pair<int, int>>> seen;
    for (char c : layout::kCharacters) {
        SCOPED_TRACE(std::string("glyph '") + c + "'");
        ASSERT_TRUE(font.hasGlyph(static_cast<unsigned char>(c)));
        const auto ink = inkOf(font, frame, c);
        // The space is the one character expected to draw nothing, so it skips the distinctness
        // check; two blank glyphs would otherwise collide in seen.
        if (c == ' ') {
            EXPECT_TRUE(ink.empty());
            continue;
        }
        EXPECT_FALSE(ink.empty());
        EXPECT_TRUE(seen.insert(ink).second) << "looks like another glyph";
        for (auto [x, y] : ink) {
            // Two trail pixels after column 7 still end before the next glyph.
            EXPECT_LE(x, 7);
            // Capitals, digits and signs stand on row 7; only descenders go lower.
            const bool descends = std::string_view("gjpqy,").find(c) != std::string_view::npos;
            EXPECT_LE(y, descends ? 9 : 7);
        }
        // The cast to unsigned char keeps isupper and isdigit defined for bytes above 127, which
        // would be negative as plain char.
        if (std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))) {
            EXPECT_TRUE(std::any_of(ink.begin(), ink.end(), [](auto p) { return p.second == 0; })) << "top";
            EXPECT_TRUE(std::any_of(ink.begin(), ink.end(), [](auto p) { return p.second == 7; })) << "baseline";
        }
    }
}

TEST_F(ShippedGraphicsTest, GameInformationPanelReadsAndLetsThePanelShowThrough) {
    std::vector<Pixel16> panel(70 * 96);
    ASSERT_TRUE(raster::readRawImage(panel.data(), kGraphics + "gameinfo.raw", panel.size()));
    const auto seeThrough = std::count(panel.begin(), panel.end(), Pixel16{0});
    EXPECT_GT(seeThrough, static_cast<long>(panel.size() / 3));
    EXPECT_LT(seeThrough, static_cast<long>(panel.size()));
}

}  // namespace
}  // namespace vnk::testing
