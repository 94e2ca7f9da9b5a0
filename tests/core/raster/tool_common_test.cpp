/*
 * Covers two small helpers. wholeScaleRect fits a 320 by 240 picture into an outer area at the
 * largest whole factor, never below 1, and centres it. readRawPictureQuietly accepts a raw picture
 * only when its byte count matches the asked pixel count, finds the file regardless of case, and
 * names the file in its error string when it fails.
 */
#include "core/raster/raw_image.h"
#include "core/raster/whole_scale.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnk::raster::testing {
namespace {

TEST(WholeScale, LargestWholeFactorCentred) {
    struct Case {
        int outerW, outerH;
        raster::Rect expected;
    };
    const Case cases[] = {
        {320, 240, {0, 0, 320, 240}},
        {1920, 1080, {320, 60, 1280, 960}},  // 4x: height decides
        {1024, 768, {32, 24, 960, 720}},     // 3x
        {639, 479, {159, 119, 320, 240}},    // just short of 2x
        {2000, 240, {840, 0, 320, 240}},
        {100, 100, {-110, -70, 320, 240}},  // smaller than the picture: still 1x, centred
    };
    for (const Case& c : cases) {
        // For 1920 by 1080 the width allows 6x but the height only 1080 / 240 = 4x, so 4x gives
        // 1280 by 960 at ((1920 - 1280) / 2, (1080 - 960) / 2) = (320, 60). For 100 by 100 the
        // factor stays 1 and the offsets go negative: (100 - 320) / 2 = -110.
        const raster::Rect r = wholeScaleRect(c.outerW, c.outerH, 320, 240);
        EXPECT_EQ(r.x, c.expected.x) << c.outerW << "x" << c.outerH;
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

TEST(RawPictureQuietly, ExactSizeOnlyFoundWithoutRegardToCase) {
    vnk::testing::TempFolder folder;
    vnk::testing::writeRaw("Pics/Exact.RAW", 6, 1, 2, 3);
    // These files are one byte short of 18 and one byte over it, so the size must match exactly in
    // both directions.
    vnk::testing::writeBytes("short.raw", std::vector<unsigned char>(17, 0));
    vnk::testing::writeBytes("long.raw", std::vector<unsigned char>(19, 0));
    std::string error;
    const auto bytes = readRawPictureQuietly("pics/exact.raw", 6, error);
    ASSERT_TRUE(bytes.has_value()) << error;
    EXPECT_EQ(bytes->size(), 18u);
    EXPECT_EQ((*bytes)[17], 3);

    for (const char* bad : {"short.raw", "long.raw", "missing.raw"}) {
        error.clear();
        EXPECT_FALSE(readRawPictureQuietly(bad, 6, error).has_value()) << bad;
        // The error must name the rejected file, whether its size was wrong or it was missing.
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace vnk::raster::testing
