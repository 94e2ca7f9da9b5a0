/*
 * Tests for the 320 x 240 FrameBuffer of 16-bit pixels. They cover blending a source rectangle at
 * a level, plain and black-keyed copies from strided sources, the conversion of a pixel to a
 * screen colour, and showing the frame on a headless window. Blends are checked against mixed(),
 * which mixes each 5, 6 and 5 bit field with weights level and 256 - level and then shifts right
 * by 8. The window fixture paints through paintFrame and presents through showFrame, so the window
 * tests can check that a paint shows only what was last presented.
 */
#include "apps/mendrit/document/editor_objects.h"
#include "core/raster/frame_buffer.h"

#include "tests/support/preview_fixture.h"

#include <filesystem>
#include <memory>

namespace vnk::testing {
namespace {

using raster::FrameBuffer;
using raster::Pixel16;

// Indexes the flat pixel array with rows of 320, so (7, 5) is element 5 * 320 + 7 = 1607; there is
// no bounds check.
Pixel16 at(const FrameBuffer& frame, int x, int y) { return frame.pixels()[y * 320 + x]; }

// Covers the whole frame by copying a full-frame source of 76800 copies of value; stride 0 stands
// for the rectangle width, 320.
void fill(FrameBuffer& frame, Pixel16 value) {
    std::vector<Pixel16> all(76800, value);
    frame.copyRect(all.data(), 0, 0, 0, 0, 320, 240, 0);
}

// Worked numbers: 0xFFFF over 0 at 128 gives red and blue 31 * 128 >> 8 = 15 and green 63 * 128 >>
// 8 = 31, so (15 << 11) | (31 << 5) | 15 = 0x7BEF. At 255 the fields are 30, 62 and 30, which is
// 0xF7DE, so white over black never reaches white. 0xF800 over 0x001F at 64 gives red 31 * 64 >> 8
// = 7 and blue 31 * 192 >> 8 = 23, which is 0x3817.
TEST(FrameBufferBlend, MixesEachFieldWithWeightsLevelAnd256MinusLevel) {
    struct Case {
        Pixel16 source, frame;
        int level;
        Pixel16 expected;
    };
    const Case cases[] = {
        {0xFFFF, 0x0000, 128, 0x7BEF},
        {0xFFFF, 0x0000, 255, 0xF7DE},
        {0x0000, 0xFFFF, 128, 0x7BEF},
        {0xF800, 0x001F, 64, 0x3817},
        {0x1234, 0xABCD, 0, 0xABCD},
        {0xFFFF, 0xFFFF, 255, 0xFFFF},
        // A level only a foreign theme file can carry counts as 255; below 0 as 0.
        {0xFFFF, 0x0000, 300, 0xF7DE},
        {0xFFFF, 0x0000, 65535, 0xF7DE},
        {0xFFFF, 0x1234, -5, 0x1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << std::hex << c.source << " over " << c.frame << std::dec << " at " << c.level);
        // A new frame for each case, so no earlier blend shows through.
        FrameBuffer frame;
        fill(frame, c.frame);
        // A 1 x 1 blend at (7, 5); the checks on x 6 and x 8 show that it touches nothing beside
        // it.
        frame.blendRect(&c.source, 0, 0, 7, 5, 1, 1, c.level, 0);
        EXPECT_EQ(at(frame, 7, 5), c.expected);
        EXPECT_EQ(at(frame, 6, 5), c.frame);
        EXPECT_EQ(at(frame, 8, 5), c.frame);
    }
}

// Two frame rows of source and frame pixels whose pairs run through every field value.
struct BlendRows {
    // Two full frame rows, 640 pixels each for the source and for what lies under it.
    std::vector<Pixel16> source = std::vector<Pixel16>(320 * 2);
    std::vector<Pixel16> under = std::vector<Pixel16>(320 * 2);
    BlendRows() {
        for (std::size_t i = 0; i < source.size(); ++i) {
            // Both rows come from index arithmetic alone, so each run sees the same pairs; the
            // source adds 0xF81F on every third pixel and the under row mixes a complemented
            // product with a shifted index.
            source[i] = static_cast<Pixel16>(i * 40503u + 0xF81F * (i % 3 == 0));
            under[i] = static_cast<Pixel16>(~(i * 7919u) ^ (i << 11));
        }
    }
};

// Each field mixed with weights L and 256 - L, as the formula has it.
unsigned mixed(unsigned s, unsigned d, unsigned l) {
    // Takes one field by shift and mask, weights the source by l and the frame by 256 - l, drops 8
    // bits and shifts it back into place. The weighted sum is at most mask * 256, so after the
    // shift a field never spills into the next one.
    auto field = [&](int shift, unsigned mask) {
        return ((((s >> shift) & mask) * l + ((d >> shift) & mask) * (256 - l)) >> 8) << shift;
    };
    // Red sits in bits 11 to 15, green in bits 5 to 10 and blue in bits 0 to 4.
    return field(11, 0x1F) | field(5, 0x3F) | field(0, 0x1F);
}

// The source is drawn at x 1 so the blended run does not start on the row's first pixel. Every
// pixel of both rows is checked: inside the run it must equal mixed(source at x - 1, under), and
// outside it must keep the under value.
TEST(FrameBufferBlend, RowsOfEveryWidthMatchTheFieldFormulaAndLeaveTheirNeighbours) {
    // Widths around the lengths rows are mixed in (several at once, the last
    // lot reaching back over the one before it), and those of the panels.
    const BlendRows rows;
    const std::vector<Pixel16>& source = rows.source;
    const std::vector<Pixel16>& under = rows.under;
    for (const int width : {1, 7, 8, 9, 10, 31, 32, 33, 63, 65, 70, 82, 100, 318}) {
        for (const int level : {1, 77, 128, 200, 255}) {
            FrameBuffer frame;
            // Lays the under rows at y 100 first, so the blend has known pixels beneath it.
            frame.copyRect(under.data(), 0, 0, 0, 100, 320, 2, 0);
            // The source stride is 320, the same as the rows in `source`. At width 318 the run
            // ends at x 318, so x 319 is still checked as a neighbour.
            frame.blendRect(source.data(), 0, 0, 1, 100, width, 2, level, 320);
            for (int row = 0; row < 2; ++row) {
                for (int x = 0; x < 320; ++x) {
                    const std::size_t i = static_cast<std::size_t>(row) * 320 + x;
                    const std::size_t from = i - 1;  // the source pixel drawn at x
                    const bool inside = x >= 1 && x < 1 + width;
                    const unsigned expected = inside ? mixed(source[from], under[i], level) : under[i];
                    // 100 * 320 + i covers both rows, because i already includes row * 320.
                    ASSERT_EQ(frame.pixels()[100 * 320 + i], expected)
                        << "width " << width << ", level " << level << ", row " << row << ", x " << x;
                }
            }
        }
    }
}

// A separate full-width test, so that a row's bulk and its tail both go through the blend.
TEST(FrameBufferBlend, WholeRowsMatchTheFieldFormulaAtEveryLevel) {
    // Rows as wide as the frame, so the bulk of a row is mixed as well as its
    // last few pixels; the pairs run through every field value.
    const BlendRows rows;
    const std::vector<Pixel16>& source = rows.source;
    const std::vector<Pixel16>& under = rows.under;
    // Runs every level from 0 to 256; 256 lies above the range and must act as 255, which the
    // clamp below models.
    for (int level = 0; level <= 256; ++level) {
        FrameBuffer frame;
        frame.copyRect(under.data(), 0, 0, 0, 100, 320, 2, 0);
        // Stride 0 means the width, 320, which matches the layout of `source`.
        frame.blendRect(source.data(), 0, 0, 0, 100, 320, 2, level, 0);
        const unsigned l = level > 255 ? 255 : level;
        for (std::size_t i = 0; i < source.size(); ++i) {
            const unsigned expected = mixed(source[i], under[i], l);
            ASSERT_EQ(frame.pixels()[100 * 320 + i], expected) << "level " << level << ", pixel " << i;
        }
    }
}

// A 7 x 5 source whose pixels are all different and non-zero.
std::vector<Pixel16> numberedSource() {
    // The values run from 0x100 to 0x122, so none is black and a keyed copy keeps all of them.
    std::vector<Pixel16> source(35);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<Pixel16>(0x100 + i);
    return source;
}

// Source origin (2, 1) with stride 7 takes a 3 x 2 block out of the 7 x 5 source and draws it at
// (300, 230). The scan over x 296 to 319 and y 228 to 239 checks the block and a margin around it,
// out to the frame's right and bottom edges.
TEST(FrameBufferCopy, CopiesTheRectangleFromAStridedSourceAndNothingElse) {
    const std::vector<Pixel16> source = numberedSource();
    FrameBuffer frame;
    fill(frame, 0x5555);
    frame.copyRect(source.data(), 2, 1, 300, 230, 3, 2, 7);
    for (int y = 228; y < 240; ++y) {
        for (int x = 296; x < 320; ++x) {
            const bool inside = x >= 300 && x < 303 && y >= 230 && y < 232;
            // For example, frame pixel (301, 231) takes source row 2, column 3, which is index 2 *
            // 7 + 3 = 17.
            const Pixel16 expected = inside ? source[(1 + y - 230) * 7 + 2 + x - 300] : 0x5555;
            ASSERT_EQ(at(frame, x, y), expected) << x << "," << y;
        }
    }
}

TEST(FrameBufferCopy, StrideZeroMeansTheRectangleWidth) {
    const std::vector<Pixel16> source = numberedSource();
    using Op = void (FrameBuffer::*)(const Pixel16*, int, int, int, int, int, int, int);
    // Runs both copy forms through a member pointer with one shared signature; blendRect takes an
    // extra level, so it is checked on its own below.
    for (Op op : {Op{&FrameBuffer::copyRect}, Op{&FrameBuffer::copyRectKeyed}}) {
        FrameBuffer zero, explicitWidth;
        (zero.*op)(source.data(), 1, 2, 10, 20, 5, 3, 0);
        (explicitWidth.*op)(source.data(), 1, 2, 10, 20, 5, 3, 5);
        EXPECT_TRUE(std::equal(zero.pixels(), zero.pixels() + 76800, explicitWidth.pixels()));
        // With origin (1, 2) and the width 5 as stride, the first pixel drawn is source index 2 *
        // 5 + 1 = 11.
        EXPECT_EQ(at(zero, 10, 20), source[2 * 5 + 1]);
    }
    FrameBuffer zero, explicitWidth;
    zero.blendRect(source.data(), 1, 2, 10, 20, 5, 3, 200, 0);
    explicitWidth.blendRect(source.data(), 1, 2, 10, 20, 5, 3, 200, 5);
    EXPECT_TRUE(std::equal(zero.pixels(), zero.pixels() + 76800, explicitWidth.pixels()));
}

// Only 0x0000 is the key: 0x0001, which differs from black only in blue's lowest bit, is still
// copied.
TEST(FrameBufferCopy, KeyedCopySkipsOnlyBlack) {
    const Pixel16 source[4] = {0x0000, 0x0001, 0xFFFF, 0x0000};
    FrameBuffer frame;
    fill(frame, 0x4321);
    frame.copyRectKeyed(source, 0, 0, 0, 0, 2, 2, 2);
    EXPECT_EQ(at(frame, 0, 0), 0x4321);
    EXPECT_EQ(at(frame, 1, 0), 0x0001);
    EXPECT_EQ(at(frame, 0, 1), 0xFFFF);
    EXPECT_EQ(at(frame, 1, 1), 0x4321);
}

TEST(FrameBufferCopy, KeyedCopyOfWholeRowsSkipsOnlyBlack) {
    std::vector<Pixel16> source(320 * 3);
    // Every third pixel is 0 and the rest hold their index, so index 0 puts a key pixel at the
    // very start of the row.
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = i % 3 == 0 ? 0 : static_cast<Pixel16>(i);
    FrameBuffer frame;
    fill(frame, 0x4321);
    frame.copyRectKeyed(source.data(), 0, 0, 0, 10, 320, 3, 0);
    for (std::size_t i = 0; i < source.size(); ++i) {
        ASSERT_EQ(frame.pixels()[10 * 320 + i], source[i] == 0 ? 0x4321 : source[i]) << i;
    }
    // The rows just above and below the band, 9 and 13, keep the fill value.
    EXPECT_EQ(at(frame, 0, 9), 0x4321);
    EXPECT_EQ(at(frame, 319, 13), 0x4321);
    // Widths whose last pixels are copied by a lot reaching back over the one before.
    for (const int width : {9, 33, 70, 101}) {
        // Refills before each width, so pixels left by the previous width cannot pass the check.
        fill(frame, 0x4321);
        frame.copyRectKeyed(source.data(), 0, 0, 3, 10, width, 1, 0);
        for (int x = 0; x < 320; ++x) {
            const bool inside = x >= 3 && x < 3 + width;
            // One row with stride 0, so the source pixel drawn at x is source[x - 3].
            const Pixel16 expected = inside && source[x - 3] != 0 ? source[x - 3] : 0x4321;
            ASSERT_EQ(at(frame, x, 10), expected) << "width " << width << ", x " << x;
        }
    }
}

// Each case ties screenColor for one pixel to rgb of the listed bytes. 0x07E0 gives red 7, whereas
// the raw-file reader stores bytes 0, 252, 0 as that same pixel.
TEST(FrameBufferScreen, ScreenColoursTakeWholeBytesUnlikeTheFile) {
    struct Case {
        Pixel16 pixel;
        unsigned r, g, b;
    };
    const Case cases[] = {
        {0xF800, 248, 0, 0}, {0x07E0, 7, 252, 0}, {0x001F, 0, 3, 248}, {0xFFFF, 255, 255, 248}, {0x0000, 0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(raster::screenColor(c.pixel), raster::rgb(c.r, c.g, c.b)) << c.pixel;
}

// The fixture is also the window's procedure, so the window calls its onPaint. The 640 x 310
// client is larger than the frame, which lets the tests check what lies past x 319 and y 239.
class FrameOnWindow : public PreviewTest, public gui::MainWindowProc {
protected:
    FrameOnWindow() {
        gui::MainWindowDesc desc;
        desc.title = "preview";
        desc.clientWidth = 640;
        desc.clientHeight = 310;
        window = gui::createMainWindow(desc, *this);
        // Null if the created window is not headless; the first test asserts on it.
        client = dynamic_cast<headless::HeadlessMainWindow*>(window.get());
    }
    // A paint redraws only the invalid rectangle, taking its pixels from the frame.
    void onPaint(gui::MainWindow&, const raster::Rect& invalid) override {
        mendrit::paintFrame(frame, window.get(), invalid);
    }
    // present() runs before showFrame. The paint test shows that later paints use what the frame
    // held at the last present, not writes made after it.
    void present() {
        frame.present();
        mendrit::showFrame(frame, window.get());
    }

    FrameBuffer frame;
    std::unique_ptr<gui::MainWindow> window;
    headless::HeadlessMainWindow* client = nullptr;
};

// A new frame shows black over its 320 x 240 area once presented, while the client outside that
// area stays white.
TEST_F(FrameOnWindow, PresentShowsTheWholeFrameInScreenColoursAtTheTopLeft) {
    ASSERT_NE(client, nullptr);
    client->invalidate({0, 0, 640, 310});
    present();
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) ASSERT_EQ(client->client().at(x, y), raster::kBlack) << x << "," << y;
    }
    EXPECT_EQ(client->client().at(320, 0), raster::kWhite);
    EXPECT_EQ(client->client().at(0, 240), raster::kWhite);

    std::vector<Pixel16> picture(76800);
    // i * 40503 spreads the index over all 16 bits, so every field takes many values in the screen
    // conversion.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<Pixel16>(i * 40503u);
    frame.copyRect(picture.data(), 0, 0, 0, 0, 320, 240, 0);
    present();
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(client->client().at(x, y), raster::screenColor(picture[y * 320 + x])) << x << "," << y;
        }
    }
}

TEST_F(FrameOnWindow, PaintCopiesOnlyTheLastPresentedFrameInsideThePreview) {
    // Red is presented; the blue fill that follows is not.
    fill(frame, 0xF800);
    present();
    fill(frame, 0x001F);  // not presented: a paint must not show it
    // The rectangle runs from x 300 to 399 and from y 200 to 299, so it crosses both frame edges.
    // Inside the frame it must show the presented red, and outside it white.
    client->invalidate({300, 200, 100, 100});
    // rgb(248, 0, 0) is screenColor(0xF800), as the screen-colour test pins down.
    EXPECT_EQ(client->client().at(300, 200), raster::rgb(248, 0, 0));
    EXPECT_EQ(client->client().at(319, 239), raster::rgb(248, 0, 0));
    EXPECT_EQ(client->client().at(320, 239), raster::kWhite);
    EXPECT_EQ(client->client().at(319, 240), raster::kWhite);
    EXPECT_EQ(client->client().at(299, 200), raster::rgb(248, 0, 0));  // untouched by this paint
}

// clear() zeroes all 76800 pixels, and the written file holds 3 bytes per pixel, 230400 in all.
// Neither call moves the array, so a pointer taken beforehand still points at the pixels.
TEST_F(FrameOnWindow, ClearAndWriteKeepThePixelArrayInPlace) {
    const Pixel16* address = frame.pixels();
    fill(frame, 0xFFFF);
    frame.clear();
    EXPECT_TRUE(std::all_of(frame.pixels(), frame.pixels() + 76800, [](Pixel16 p) { return p == 0; }));
    present();
    frame.writeToFile("temp.raw");
    EXPECT_EQ(std::filesystem::file_size("temp.raw"), 230400u);
    EXPECT_EQ(frame.pixels(), address);
}

}  // namespace
}  // namespace vnk::testing
