/*
 * Tests the fixed theme tables and the block picture loader. It checks the sixteen named colours
 * built by ColorPalette, the seven piece shapes from buildPieceShapes, and how PieceShape::setRows
 * writes only part of each row. The BlockLoading fixture writes a 70 by 10 raw picture in which
 * every pixel has its own value. The tests then check that loadBlockSet gives each piece kind its
 * own 10 by 10 square, and that an unreadable picture leaves the pixels as they were and shows one
 * error box through showIfFailed.
 */
#include "apps/mendrit/document/show_status.h"
#include "core/raster/raw_image.h"
#include "core/theme/block_set.h"
#include "core/theme/color_palette.h"
#include "core/theme/piece_shape.h"

#include "platform/headless/headless_backend.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnk::mendrit {
namespace {

TEST(ColorPalette, SixteenNamedColoursInTheirOrder) {
    struct Row {
        const char* name;
        raster::Pixel16 value;
    };
    const Row expected[] = {
        {"Black", 0},      {"White", 65535},   {"Light Gray", 33808}, {"Dark Gray", 16904},
        {"Purple", 49176}, {"Magenta", 63519}, {"Red", 63488},        {"Dark Red", 49152},
        {"Yellow", 65504}, {"Green", 2016},    {"Dark Green", 1536},  {"Light Blue", 2047},
        {"Blue", 31},      {"Dark Blue", 24},  {"Light Cyan", 50719}, {"Cyan", 33823},
    };
    theme::ColorPalette palette;
    palette.build();
    // Both the names and the 16-bit values must match the table entry at the same index.
    for (int i = 0; i < theme::ColorPalette::kCount; ++i) {
        EXPECT_STREQ(palette[i].name, expected[i].name) << i;
        EXPECT_EQ(palette[i].value, expected[i].value) << i;
    }
}

// The grid of a kind as five rows of five, '1' for a block.
std::vector<std::string> grid(const theme::PieceShape& shape) {
    // cells is a flat row-major array of 25, so row r, column c sits at r * 5 + c. Any non-zero
    // cell prints as '1'.
    std::vector<std::string> rows;
    for (int r = 0; r < 5; ++r) {
        std::string row;
        for (int c = 0; c < 5; ++c) row += shape.cells[r * 5 + c] ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

TEST(PieceShapes, SevenKindsAsBuilt) {
    struct Row {
        int size;
        std::vector<std::string> rows;
    };
    // Each kind's grid size and 5 by 5 layout, indexed by kind. Kind 0 is a 2 by 2 square and kind
    // 6 a straight line of four in a size-4 grid.
    const Row expected[] = {
        {2, {"11000", "11000", "00000", "00000", "00000"}}, {3, {"00000", "11100", "10000", "00000", "00000"}},
        {3, {"00000", "11100", "00100", "00000", "00000"}}, {3, {"00000", "01100", "11000", "00000", "00000"}},
        {3, {"00000", "11000", "01100", "00000", "00000"}}, {3, {"00000", "11100", "01000", "00000", "00000"}},
        {4, {"00000", "00000", "11110", "00000", "00000"}},
    };
    theme::PieceShapeSet shapes;
    theme::buildPieceShapes(shapes);
    for (int kind = 0; kind < theme::kPieceKinds; ++kind) {
        const theme::PieceShape& shape = shapes[kind];
        EXPECT_EQ(shape.size, expected[kind].size) << kind;
        EXPECT_EQ(grid(shape), expected[kind].rows) << kind;
        EXPECT_EQ(shape.blockSize, 10);
        int blocks = 0;
        // Every kind has exactly four blocks.
        for (auto cell : shape.cells) blocks += cell != 0;
        EXPECT_EQ(blocks, 4) << kind;
    }
}

TEST(PieceShapes, SetRowsReadsOnlyTheFirstSizeColumns) {
    theme::PieceShape shape;
    // Filling every cell with 7 shows which cells setRows leaves alone.
    for (auto& cell : shape.cells) cell = 7;
    shape.setSize(3);
    // With size 3, only the first three characters of each string are read. For "00000" that gives
    // 000, and columns 3 and 4 keep their 7, which prints as 1, so the row reads "00011". The last
    // string gives "010" followed by the kept 7s, which again reads "01011".
    shape.setRows("00000", "111", "101", "00000", "01011");
    EXPECT_EQ(grid(shape), (std::vector<std::string>{"00011", "11111", "10111", "00011", "01011"}));
    EXPECT_EQ(shape.cells[3], 7);  // columns from size on keep their value
    EXPECT_EQ(shape.cells[24], 7);
}

class BlockLoading : public ::testing::Test {
protected:
    vnk::testing::TempFolder folder;
    headless::HeadlessBackend backend;

    // A 70 x 10 picture whose pixel (x, y) reads back as 1 + x + 70 * y, a
    // value no other pixel has: the 5-6-5 bits are written out exactly.
    static raster::Pixel16 valueAt(int x, int y) { return static_cast<raster::Pixel16>(1 + x + 70 * y); }
    // Writes 700 pixels at 3 bytes each, 2100 bytes in all. Each 5-6-5 field of the value is
    // shifted up to fill its byte, so that shifting it back down recovers the value exactly.
    // valueAt(0, 0) = 1, for example, gives the bytes 0, 0, 8. The largest value is 1 + 69 + 630 =
    // 700, which fits in 16 bits.
    static void writeBlocksPicture(const std::string& path) {
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 70; ++x) {
                const raster::Pixel16 v = valueAt(x, y);
                bytes.push_back(static_cast<std::uint8_t>((v >> 11) << 3));
                bytes.push_back(static_cast<std::uint8_t>(((v >> 5) & 0x3F) << 2));
                bytes.push_back(static_cast<std::uint8_t>((v & 0x1F) << 3));
            }
        }
        vnk::testing::writeBytes(path, bytes);
    }
};

TEST_F(BlockLoading, EachKindTakesItsOwnSquare) {
    writeBlocksPicture("blocks.raw");
    theme::PieceShapeSet shapes;
    ASSERT_TRUE(theme::loadBlockSet(shapes, "blocks.raw"));
    for (int kind = 0; kind < theme::kPieceKinds; ++kind) {
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 10; ++c) {
                // Kind k takes columns 10k to 10k + 9 of every row. Seven kinds of 10 columns each
                // fill the 70-pixel width.
                ASSERT_EQ(shapes[kind].blockPixels[r * 10 + c], valueAt(10 * kind + c, r))
                    << kind << " " << r << " " << c;
            }
        }
    }
    EXPECT_TRUE(backend.messageBoxes().empty());
}

TEST_F(BlockLoading, UnreadablePictureLeavesTheBlocksAndShowsOneBox) {
    // 2099 bytes is one short of the 2100 a full 70 by 10 picture needs, so both a missing file
    // and a short one are covered.
    vnk::testing::writeBytes("short.raw", std::vector<std::uint8_t>(2099, 0x80));
    for (const char* path : {"missing.raw", "short.raw"}) {
        backend.clearRecords();
        theme::PieceShapeSet shapes;
        // Pre-filling every block with 0x1234 shows that a failed load writes no pixels at all.
        for (auto& shape : shapes) std::fill(std::begin(shape.blockPixels), std::end(shape.blockPixels), 0x1234);
        // showIfFailed returns false for a failed load and shows that failure as a box, which must
        // be the only one shown.
        EXPECT_FALSE(showIfFailed(theme::loadBlockSet(shapes, path)));
        for (auto& shape : shapes) EXPECT_EQ(shape.blockPixels[55], 0x1234) << path;
        ASSERT_EQ(backend.messageBoxes().size(), 1u) << path;
        EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Error");
    }
}

}  // namespace
}  // namespace vnk::mendrit
