#include "core/raster/picture.h"

#include <gtest/gtest.h>

namespace vnk::raster {
namespace {

bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Both backends clip every blit and fill with this; a wrong edge draws out of bounds.
TEST(ClippedTo, KeepsOnlyThePartInsideThePicture) {
    struct Case {
        Rect area;
        Rect expected;
    };
    const Case cases[] = {
        {{2, 3, 4, 5}, {2, 3, 4, 5}},       // inside
        {{0, 0, 10, 8}, {0, 0, 10, 8}},     // exactly the picture
        {{-3, -2, 5, 4}, {0, 0, 2, 2}},     // over the top-left corner
        {{8, 6, 5, 5}, {8, 6, 2, 2}},       // over the bottom-right corner
        {{-5, -5, 30, 30}, {0, 0, 10, 8}},  // around the whole picture
        {{10, 0, 3, 3}, {}},                // just right of it
        {{0, -4, 3, 4}, {}},                // just above it
        {{4, 4, 0, 3}, {}},                 // no width
        {{4, 4, -2, 3}, {}},                // negative width
    };
    for (const Case& c : cases) {
        const Rect got = clippedTo(c.area, 10, 8);
        EXPECT_TRUE(got == c.expected) << c.area.x << "," << c.area.y << " " << c.area.width << "x" << c.area.height
                                       << " gave " << got.x << "," << got.y << " " << got.width << "x" << got.height;
    }
}

}  // namespace
}  // namespace vnk::raster
