/*
 * Gives the seven piece kinds their cell grids from a table of digit rows, and cuts each kind's 10
 * x 10 block out of the blocks picture. setSize must come before setRows, because setRows reads
 * only the first size columns.
 */
#include "core/theme/piece_shape.h"

#include "core/raster/raw_image.h"

#include <algorithm>
#include <vector>

namespace vnk::theme {

void PieceShape::setRows(std::string_view row0, std::string_view row1, std::string_view row2,
                         std::string_view row3, std::string_view row4) {
    const std::string_view rows[kGridSide] = {row0, row1, row2, row3, row4};
    // Columns from `size` on keep what they held; a row shorter than `size`
    // is a fault of the caller's literal, so its missing cells stay too.
    for (int c = 0; c < size && c < kGridSide; ++c) {
        for (int r = 0; r < kGridSide; ++r) {
            if (static_cast<std::size_t>(c) < rows[r].size()) {
                // Each character is stored as its digit value, so '1' is a block and '0' is empty;
                // row 2, column 1 lands at cell 11.
                cells[r * kGridSide + c] = static_cast<std::uint8_t>(rows[r][static_cast<std::size_t>(c)] - '0');
            }
        }
    }
}

base::Status PieceShape::loadBlock(const std::string& blocksPath, int x, int y) {
    // The buffer holds blockSize rows of the 70-wide picture, 700 pixels at the default size, so y
    // + r must stay below blockSize.
    std::vector<raster::Pixel16> picture(static_cast<std::size_t>(kBlocksPictureWidth * blockSize));
    if (base::Status read = raster::readRawImage(picture.data(), blocksPath, picture.size()); !read) return read;
    for (int r = 0; r < blockSize; ++r) {
        const raster::Pixel16* from = picture.data() + (y + r) * kBlocksPictureWidth + x;
        // Each row copies kBlockSide pixels starting at column x, so x must not exceed 60.
        std::copy(from, from + kBlockSide, blockPixels + r * kBlockSide);
    }
    return {};
}

void buildPieceShapes(PieceShapeSet& shapes) {
    struct Build {
        int size;
        const char* rows[5];
    };
    // Rows past a kind's size are padding, because only the size x size corner is read; the 4-wide
    // kind's bar sits in row 2.
    static constexpr Build kShapes[kPieceKinds] = {
        {2, {"11", "11", "00000", "00000", "00000"}},
        {3, {"000", "111", "100", "00000", "00000"}},
        {3, {"000", "111", "001", "00000", "00000"}},
        {3, {"000", "011", "110", "00000", "00000"}},
        {3, {"000", "110", "011", "00000", "00000"}},
        {3, {"000", "111", "010", "00000", "00000"}},
        {4, {"0000", "0000", "1111", "00000", "00000"}},
    };
    for (int kind = 0; kind < kPieceKinds; ++kind) {
        const Build& b = kShapes[kind];
        PieceShape& shape = shapes[static_cast<std::size_t>(kind)];
        shape.setSize(b.size);
        shape.setRows(b.rows[0], b.rows[1], b.rows[2], b.rows[3], b.rows[4]);
    }
}

}  // namespace vnk::theme
