#include "core/raster/picture_import.h"

#include <gtest/gtest.h>

namespace vnk::raster {
namespace {

using theme::PictureKind;

TEST(PictureKindGuessTest, TheKindOfTheNearestProportions) {
    struct Case {
        int w, h;
        PictureKind kind;
    };
    const Case cases[] = {
        {840, 12, PictureKind::Blocks},        // a wide strip
        {700, 100, PictureKind::Blocks},       // the blocks' own shape, larger
        {300, 900, PictureKind::GameWindow},   // tall
        {100, 200, PictureKind::GameWindow},   // its size
        {900, 506, PictureKind::Background},   // a wide photo
        {3000, 4000, PictureKind::GameWindow}, // a phone's upright photo: tall
        {640, 480, PictureKind::Background},
        {70, 10, PictureKind::Blocks},
        {1, 1, PictureKind::Background},
    };
    for (const Case& c : cases) EXPECT_EQ(nearestKind({c.w, c.h}), c.kind) << c.w << " x " << c.h;
}

}  // namespace
}  // namespace vnk::raster
