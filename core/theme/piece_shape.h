#pragma once

#include "base/status.h"
#include "core/theme/picture_kinds.h"

#include "core/raster/pixel16.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vnk::theme {

// One kind of falling piece: a 5 x 5 grid of cells (row r, column c at
// r * 5 + c), of which the top-left size x size square is used, and the
// 10 x 10 block picture it is drawn with.
class PieceShape {
public:
    static constexpr int kGridSide = 5;
    static constexpr int kBlockSide = 10;
    // The blocks picture holds one block per kind side by side.
    static constexpr int kBlocksPictureWidth = theme::pictureKindInfo(theme::PictureKind::Blocks).width;

    void setSize(int n) { size = n; }
    // Reads only the first `size` characters of each row, so setSize comes first;
    // every row must have at least that many.
    void setRows(std::string_view row0, std::string_view row1, std::string_view row2, std::string_view row3,
                 std::string_view row4);
    // Cuts the 10 x 10 square at (x, y) of the 70 x 10 blocks picture into
    // blockPixels; when the read fails the block stays as it was.
    base::Status loadBlock(const std::string& blocksPath, int x, int y);

    bool isBlock(int row, int column) const { return cells[row * kGridSide + column] != 0; }

    int size = 0;
    std::uint8_t cells[25] = {};
    raster::Pixel16 blockPixels[100] = {};
    int blockSize = kBlockSide;
};

inline constexpr int kPieceKinds = 7;
using PieceShapeSet = std::array<PieceShape, kPieceKinds>;

// Gives the seven kinds their size and rows.
void buildPieceShapes(PieceShapeSet& shapes);

}  // namespace vnk::theme
