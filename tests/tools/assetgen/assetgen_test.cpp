/*
 * Checks the asset generator. XPM pictures, glyph art and panel layouts are parsed, and malformed
 * input is refused with a runtime_error. Glyphs are placed on a font sheet and pictures are
 * scaled. Pictures are also encoded as PNG and turned into C++ source that registers them. Tests
 * that write files do so inside a TempFolder, so relative names like dot.xpm resolve there.
 */
#include "core/raster/font_layout.h"
#include "platform/gui/resources.h"
#include "platform/image_io/qt_picture_codec.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"
#include "tools/assetgen/glyph_art.h"
#include "tools/assetgen/panel_layout.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/picture_scale.h"
#include "tools/assetgen/png_file.h"
#include "tools/assetgen/xpm_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vnk::assets {
// Defined by generated source; the EmbeddedImage test calls it and then looks the picture up by
// name.
void registerImage_testicon();
}

namespace vnk::testing {
namespace {

using assetgen::Argb;
using assetgen::GlyphArt;
using assetgen::Picture;

TEST(XpmReader, ReadsColoursAndSeeThroughWithSeveralCharactersAPixel) {
    // Pixels come row by row, so the first three values are the top row, and a see-through pixel
    // reads as 0, alpha included.
    const Picture p = assetgen::readXpmFile(std::string(VNK_SOURCE_DIR) + "/tests/tools/assetgen/testicon.xpm");
    ASSERT_EQ(p.width, 3);
    ASSERT_EQ(p.height, 2);
    EXPECT_EQ(p.pixels, (std::vector<Argb>{0xFFFF0000, 0x00000000, 0xFF00FF80, 0xFF00FF80, 0xFFFF0000, 0}));
}

TEST(XpmReader, RefusesMalformedPictures) {
    // Each header gives width, height, colour count and characters a pixel, and each case breaks
    // one rule. A width of 4097 and nine characters a pixel are both refused.
    const char* cases[] = {
        "",
        "\"2 1 1\"",                                            // values missing
        "\"0 1 1 1\", \"a c #000000\"",                         // no width
        "\"2 1 1 1\", \"a c #000000\"",                         // no rows
        "\"2 1 1 1\", \"a c #000000\", \"a\"",                  // short row
        "\"2 1 1 1\", \"a c #000000\", \"ab\"",                 // unknown colour
        "\"1 1 1 1\", \"a c #12345\", \"a\"",                   // colour too short
        "\"1 1 1 1\", \"a c #12345G\", \"a\"",                  // not hex
        "\"1 1 1 1\", \"a m white\", \"a\"",                    // no colour value
        "\"1 1 1 1\", \"a c #123456\", \"a",                    // unterminated
        "/* \"1 1 1 1\", \"a c #123456\", \"a\"",               // unterminated comment
        "\"4097 1 1 1\", \"a c #000000\", \"a\"",               // wider than any art may be
        "\"1 1 1 9\", \"aaaaaaaaa c #000000\", \"aaaaaaaaa\"",  // nine characters a pixel
    };
    for (const char* text : cases) EXPECT_THROW(assetgen::parseXpm(text), std::runtime_error) << text;
}

// Builds one glyph block: a "glyph NAME" line followed by `rows` copies of `row`.
std::string glyph(const std::string& name, int rows, const std::string& row = "#") {
    std::string text = "glyph " + name + "\n";
    for (int i = 0; i < rows; ++i) text += row + "\n";
    return text;
}

TEST(GlyphArtParse, RefusesMalformedArtNamingTheLine) {
    struct Case {
        std::string text;
        std::string where;
    };
    const Case cases[] = {
        {"#..\n", "art:1:"},
        {glyph("nope", 11), "art:1:"},
        {glyph("A", 10) + glyph("B", 11), "art:1:"},
        {glyph("A", 12), "art:13:"},
        {glyph("A", 3, "##########"), "art:2:"},
        {glyph("A", 3, "#x#"), "art:2:"},
        {glyph("A", 11) + "\n// again\n" + glyph("A", 11), "art:15:"},
        {glyph("A", 10), "art:1:"},
    };
    for (const Case& c : cases) {
        GlyphArt art(9, 11);
        try {
            art.parse(c.text, "art");
            ADD_FAILURE() << "accepted:\n" << c.text;
        } catch (const std::runtime_error& e) { EXPECT_EQ(std::string(e.what()).rfind(c.where, 0), 0u) << e.what(); }
    }
}

TEST(GlyphArtParse, NamedGlyphsAndShortRowsPadWithBlank) {
    GlyphArt art(9, 11);
    // Short rows are padded with blank. So the quote's "#" rows ink only the first column, and the
    // apostrophe's ".#" rows ink only the second. "space" names the blank character, so missing
    // reports only A.
    art.parse("// signs\n" + glyph("space", 11, ".") + glyph("quote", 11, "#") + glyph("apostrophe", 11, ".#"), "art");
    EXPECT_TRUE(art.has(' '));
    EXPECT_TRUE(art.ink('"', 0, 10));
    EXPECT_FALSE(art.ink('"', 1, 0));
    EXPECT_TRUE(art.ink('\'', 1, 5));
    EXPECT_EQ(art.missing("\"' A"), "A");
}

TEST(FontSheet, PlacesEveryGlyphAtItsCellAndNeedsThemAll) {
    GlyphArt art(9, 11);
    std::string text;
    for (char c : raster::font_layout::kCharacters) {
        const std::string name = c == ' ' ? "space" : std::string(1, c);
        // Ink only at the cell's bottom-right pixel.
        text += "glyph " + name + "\n";
        for (int r = 0; r < 10; ++r) text += ".\n";
        text += "........#\n";
    }
    art.parse(text, "art");
    const Picture sheet = assetgen::buildFontSheet(art);
    ASSERT_EQ(sheet.width, 320);
    ASSERT_EQ(sheet.height, 50);
    // Each glyph has one ink pixel, so the expected 74 is one white pixel for each glyph placed.
    long ink = std::count(sheet.pixels.begin(), sheet.pixels.end(), 0xFFFFFFFFu);
    EXPECT_EQ(ink, 74);
    // Each checked pixel is a cell origin plus (8, 10), where the ink sits inside its cell.
    EXPECT_EQ(sheet.at(1 + 8, 1 + 10), 0xFFFFFFFFu);     // 'A'
    EXPECT_EQ(sheet.at(101 + 8, 25 + 10), 0xFFFFFFFFu);  // ':'
    EXPECT_EQ(sheet.at(211 + 8, 25 + 10), 0xFFFFFFFFu);  // space

    GlyphArt partial(9, 11);
    partial.parse(glyph("A", 11), "art");
    try {
        assetgen::buildFontSheet(partial);
        ADD_FAILURE() << "a sheet without all glyphs";
    } catch (const std::runtime_error& e) {
        // The message lists the missing characters, so with only A parsed it holds the run BCD.
        EXPECT_NE(std::string(e.what()).find("BCD"), std::string::npos) << e.what();
    }
}

TEST(PanelLayout, ComposesFillsImagesAndShadowedTextInOrder) {
    TempFolder folder;
    // A 2 by 1 picture: the left pixel see-through, the right one blue.
    std::ofstream("dot.xpm") << "\"2 1 2 1\", \". c None\", \"x c #0000FF\", \".x\"";
    // The dot at (8, 0) scaled by 2 covers x 8 to 11 and y 0 to 1. The A at (1, 1) is white with a
    // dark red shadow.
    std::ofstream("panel.layout") << "// test\n"
                                     "size 12 6\n"
                                     "fill 0 5 12 1 #101010\n"
                                     "image dot.xpm 8 0 2\n"
                                     "text 1 1 #FFFFFF #200000 A\n";
    GlyphArt font(2, 3);
    // A 2 by 3 font whose A inks only its top-left pixel.
    font.parse("glyph A\n#\n.\n.\n", "font");
    const Picture p = assetgen::composePanel("panel.layout", font);
    ASSERT_EQ(p.width, 12);
    EXPECT_EQ(p.at(0, 5), 0xFF101010u);
    EXPECT_EQ(p.at(8, 0), 0xFF000000u);  // the see-through half of the dot keeps black
    EXPECT_EQ(p.at(10, 0), 0xFF0000FFu);
    EXPECT_EQ(p.at(11, 1), 0xFF0000FFu);
    // Undrawn pixels stay opaque black. The ink is white at (1, 1) and its shadow colour covers
    // the next two pixels to the right.
    EXPECT_EQ(p.at(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(p.at(2, 1), 0xFF200000u);
    EXPECT_EQ(p.at(3, 1), 0xFF200000u);
    EXPECT_EQ(p.at(4, 1), 0xFF000000u);
}

TEST(PanelLayout, RefusesFaultyLayoutsNamingTheLine) {
    TempFolder folder;
    GlyphArt font(2, 3);
    font.parse("glyph A\n#\n.\n.\n", "font");
    const char* cases[] = {
        "fill 0 0 1 1 #000000\n",                  // before size
        "size 4 4\nblur 1\n",                      // unknown
        "size 4 4\nfill 3 3 2 2 #FFFFFF\n",        // outside
        "size 4 4\ntext 3 0 #FFFFFF #000000 A\n",  // the trail outside
        "size 4 4\ntext 0 0 #FFFFFF - B\n",        // no glyph
        "size 4 4\nimage missing.xpm 0 0\n",
        "size 4 4\nfill 0 0 1 1 #12345G\n",  // not a colour
        "size 4 4\ntext 0 0 white - A\n",
        "size 4097 4\n",  // beyond any art's size
        "size 4 4\nfill 0 0 100000 100000 #FFFFFF\n",
        "size 4 4\nfill 0 0 -1 2 #FFFFFF\n",
        "size 4 4\nimage dot.xpm 0 0 0\n",  // scales 1 to 16
        "size 4 4\nimage dot.xpm 0 0 -2\n",
        "size 4 4\nimage dot.xpm 0 0 x\n",
    };
    // Written once; each case then rewrites panel.layout, which the stream truncates on opening.
    std::ofstream("dot.xpm") << "\"1 1 1 1\", \"a c #FFFFFF\", \"a\"";
    for (const char* layout : cases) {
        std::ofstream("panel.layout") << layout;
        EXPECT_THROW(assetgen::composePanel("panel.layout", font), std::runtime_error) << layout;
    }
}

TEST(EmbeddedImage, GeneratedSourceRegistersThePicture) {
    // Registering is what lets findImage find it. The expected pixels match those read from
    // testicon.xpm above.
    assets::registerImage_testicon();
    const raster::Surface* image = gui::findImage("testicon");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels, (std::vector<raster::Rgb32>{0xFFFF0000, 0, 0xFF00FF80, 0xFF00FF80, 0xFFFF0000, 0}));
    // A name with a blank is refused.
    EXPECT_THROW(assetgen::writeCppSource(Picture(1, 1, 0), "bad name", "x.cpp"), std::runtime_error);
}

TEST(PictureScale, WholeEnlargementsAreCrispAndReductionsWeighByAlpha) {
    Picture source(2, 2, assetgen::kNone);
    source.at(0, 0) = 0xFFFF0000;
    source.at(1, 0) = 0xFF0000FF;
    source.at(0, 1) = 0x800000FF;  // half see-through blue
    // Doubling is whole, so each pixel becomes a 2 by 2 block with colour and alpha unchanged.
    const Picture big = assetgen::scaledPicture(source, 4, 4);
    EXPECT_EQ(big.pixels, (std::vector<Argb>{0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF,  //
                                             0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF,  //
                                             0x800000FF, 0x800000FF, 0, 0,                    //
                                             0x800000FF, 0x800000FF, 0, 0}));
    // One pixel for all four: the colours by their alpha, the alpha the mean;
    // the see-through pixel lends no black.
    const Picture one = assetgen::scaledPicture(source, 1, 1);
    ASSERT_EQ(one.pixels.size(), 1u);
    // The alphas 255, 255, 128 and 0 sum to 638. Their mean, 159.5, becomes 160. Each colour is
    // weighed by its alpha over 638.
    EXPECT_EQ(one.pixels[0], 0xA0660099u);  // alpha 160, red 255 / 2.5, blue 383 / 2.5
    // Three from two: each new pixel covers parts of the old ones.
    Picture row(2, 1, 0xFF000000);
    row.at(1, 0) = 0xFFF0F0F0;
    // The middle pixel covers half of each old pixel, so its grey is the mean of 0 and 0xF0, which
    // is 0x78.
    EXPECT_EQ(assetgen::scaledPicture(row, 3, 1).pixels, (std::vector<Argb>{0xFF000000, 0xFF787878, 0xFFF0F0F0}));
    // An empty source or a zero target size is refused with invalid_argument.
    EXPECT_THROW(assetgen::scaledPicture(Picture(), 4, 4), std::invalid_argument);
    EXPECT_THROW(assetgen::scaledPicture(source, 0, 4), std::invalid_argument);
}

TEST(PngFile, DecodesToThePictureWithItsAlpha) {
    Picture picture(5, 3, assetgen::kNone);  // an odd width shows any stride fault
    for (int y = 0; y < 3; ++y) {
        // Red grows by 50 a column and blue by 90 a row, so every pixel differs from its
        // neighbours.
        for (int x = 0; x < 5; ++x) picture.at(x, y) = 0xFF000000u | static_cast<Argb>(x * 50) << 16 | y * 90;
    }
    picture.at(4, 2) = 0x40102030;
    picture.at(0, 1) = assetgen::kNone;
    const std::string png = assetgen::encodePng(picture);
    EXPECT_EQ(png, assetgen::encodePng(picture));  // the same bytes every build
    // The bytes are decoded by the image_io codec, a reader separate from the encoder.
    image_io::QtPictureCodec codec;
    std::string error;
    const auto decoded = codec.decode(png, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    EXPECT_EQ(decoded->pixels, picture.pixels);
    EXPECT_THROW(assetgen::encodePng(Picture()), std::runtime_error);
}

// A device that takes no byte: the small outputs stay buffered until the
// file closes, and that is where the failure must still be seen.
TEST(WrittenFiles, AFileThatCannotTakeItsBytesIsAnError) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    // Opening /dev/full succeeds, so the error can only come from the writing.
    EXPECT_THROW(assetgen::writeRaw(Picture(1, 1, assetgen::kOpaqueBlack), "/dev/full"), std::runtime_error);
    EXPECT_THROW(assetgen::writeCppSource(Picture(1, 1, 0), "dot", "/dev/full"), std::runtime_error);
}

}  // namespace
}  // namespace vnk::testing
