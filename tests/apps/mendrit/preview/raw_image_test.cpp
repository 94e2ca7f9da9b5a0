/*
 * Tests reading files of RGB byte triples into 16-bit pixels and writing the 320 x 240 frame back
 * out. Reading keeps the top 5, 6 and 5 bits of each byte; writing places each field in the top
 * bits with the low bits zero, so a written frame reads back unchanged. Failures go through
 * showIfFailed, and the tests check the error text and that the destination is left as it was.
 * Names resolve regardless of case.
 */
#include "apps/mendrit/document/show_status.h"
#include "core/raster/raw_image.h"

#include "tests/support/preview_fixture.h"

#include <array>
#include <filesystem>

namespace vnk::testing {
namespace {

using raster::Pixel16;
using RawImageTest = PreviewTest;

// For example, bytes 8, 4, 8 keep 1, 1, 1, which gives 0x0821; bytes 15, 7, 15 drop to the same
// pixel, and 7, 3, 7 drop to 0.
TEST_F(RawImageTest, ReadsEachPixelByDroppingLowBits) {
    struct Case {
        std::array<std::uint8_t, 3> rgb;
        Pixel16 pixel;
    };
    const Case cases[] = {
        {{255, 255, 255}, 0xFFFF}, {{8, 4, 8}, 0x0821},   {{7, 3, 7}, 0x0000},   {{0, 0, 0}, 0x0000},
        {{248, 0, 0}, 0xF800},     {{0, 252, 0}, 0x07E0}, {{0, 0, 248}, 0x001F}, {{15, 7, 15}, 0x0821},
    };
    std::vector<std::uint8_t> bytes;
    for (const Case& c : cases) bytes.insert(bytes.end(), c.rgb.begin(), c.rgb.end());
    writeBytes("table.raw", bytes);

    // The destination is prefilled, so a pixel the read misses keeps 0xDEAD and fails the check.
    std::vector<Pixel16> pixels(std::size(cases), 0xDEAD);
    ASSERT_TRUE(raster::readRawImage(pixels.data(), "table.raw", pixels.size()));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(pixels[i], cases[i].pixel)
            << "bytes " << int(cases[i].rgb[0]) << "," << int(cases[i].rgb[1]) << "," << int(cases[i].rgb[2]);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(RawImageTest, WholePictureDropsTheLowBitsOfEveryPixel) {
    // A background-sized file whose bytes take every value in every position.
    std::vector<std::uint8_t> bytes(230400);
    // Byte values that shift with both the index and the index divided by 256, so each position of
    // a triple sees many values.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 97 + (i >> 8));
    writeBytes("noisy.raw", bytes);
    std::vector<Pixel16> pixels(76800);
    ASSERT_TRUE(raster::readRawImage(pixels.data(), "noisy.raw", pixels.size()));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint8_t* rgb = &bytes[3 * i];
        // The reference conversion: red >> 3 to bits 11 to 15, green >> 2 to bits 5 to 10, and
        // blue >> 3 to bits 0 to 4.
        ASSERT_EQ(pixels[i], ((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3)) << "pixel " << i;
    }
}

TEST_F(RawImageTest, WritesTheFrameWithZeroLowBitsAndReadsItBackUnchanged) {
    // Every 16-bit value once, and then some, so no field conversion hides.
    std::vector<Pixel16> frame(76800);
    // With 76800 pixels, which is more than 65536, the index wraps and adds i >> 16.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<Pixel16>(i * 7 + (i >> 16));
    frame[0] = 0xFFFF;
    frame[1] = 0x0821;
    frame[2] = 0xF800;
    raster::writeRawFrame(frame.data(), "temp.raw");

    const std::vector<std::uint8_t> bytes = readBytes("temp.raw");
    ASSERT_EQ(bytes.size(), 230400u);
    // 0xFFFF writes 248, 252, 248: the fields 31, 63 and 31 shifted left by 3, 2 and 3, low bits
    // zero.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 9),
              (std::vector<std::uint8_t>{248, 252, 248, 8, 4, 8, 248, 0, 0}));

    std::vector<Pixel16> back(76800);
    ASSERT_TRUE(raster::readRawImage(back.data(), "temp.raw", back.size()));
    EXPECT_EQ(back, frame);
}

// A file must hold exactly 3 bytes per pixel asked for; 700 pixels need 2100 bytes, and a
// 76800-pixel picture needs 230400.
TEST_F(RawImageTest, WrongSizeShowsTheBoxAndKeepsTheDestination) {
    struct Case {
        std::size_t fileBytes;
        std::size_t pixelsAsked;
    };
    const Case cases[] = {
        {2101, 700},     // one byte too many
        {2099, 700},     // the last pixel lacks a byte
        {2098, 700},     // the last pixel lacks two
        {0, 700},        // empty
        {60000, 76800},  // a game-window picture chosen as a background
        {230400, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fileBytes) + " bytes for " + std::to_string(c.pixelsAsked) + " pixels");
        backend.clearRecords();
        writeBytes("pic.raw", std::vector<std::uint8_t>(c.fileBytes, 0xFF));
        std::vector<Pixel16> destination(c.pixelsAsked);
        // Non-zero values that differ per pixel, so any partial write would show.
        for (std::size_t i = 0; i < destination.size(); ++i) destination[i] = static_cast<Pixel16>(i + 1);
        const std::vector<Pixel16> before = destination;

        EXPECT_FALSE(mendrit::showIfFailed(raster::readRawImage(destination.data(), "pic.raw", c.pixelsAsked)));
        EXPECT_EQ(destination, before);
        EXPECT_EQ(boxes(), std::vector<Box>{errorBox("Error: Invalid file size")});
    }
}

TEST_F(RawImageTest, UnopenablePathShowsItAsGivenAndKeepsTheDestination) {
    std::filesystem::create_directories("graphics/folder.raw");
    // The error text repeats the path as given, including the leading "./".
    for (const std::string path : {"./graphics/font.raw", "missing/pic.raw", "graphics/folder.raw"}) {
        SCOPED_TRACE(path);
        backend.clearRecords();
        std::vector<Pixel16> destination(700, 0x1234);
        EXPECT_FALSE(mendrit::showIfFailed(raster::readRawImage(destination.data(), path, destination.size())));
        EXPECT_EQ(destination, std::vector<Pixel16>(700, 0x1234));
        EXPECT_EQ(boxes(), std::vector<Box>{errorBox("Error: Cannot open file " + path)});
    }
}

TEST_F(RawImageTest, NamesResolveWithoutRegardToCase) {
    // The file exists only in mixed case, and the read below asks for it in lower case.
    writeBytes("Graphics/Blocks.RAW", {255, 255, 255, 8, 4, 8});
    std::vector<Pixel16> pixels(2);
    ASSERT_TRUE(raster::readRawImage(pixels.data(), "./graphics/blocks.raw", 2));
    EXPECT_EQ(pixels, (std::vector<Pixel16>{0xFFFF, 0x0821}));

    // Writing over a file spelled otherwise replaces it rather than adding a second one.
    writeBytes("Temp.RAW", {1});
    const std::vector<Pixel16> frame(76800, 0xFFFF);
    raster::writeRawFrame(frame.data(), "temp.raw");
    EXPECT_EQ(readBytes("Temp.RAW").size(), 230400u);
    // Only the existing Temp.RAW is left, now full size.
    EXPECT_FALSE(std::filesystem::exists("temp.raw"));
}

TEST_F(RawImageTest, FrameThatCannotBeWrittenIsSkippedSilently) {
    const std::vector<Pixel16> frame(76800, 0xFFFF);
    // The folders do not exist and the write creates none of them; no box is shown either.
    raster::writeRawFrame(frame.data(), "no/such/folder/temp.raw");
    EXPECT_FALSE(std::filesystem::exists("no"));
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace vnk::testing
