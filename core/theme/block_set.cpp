#include "core/theme/block_set.h"

namespace vnk::theme {

base::Status loadBlockSet(PieceShapeSet& shapes, const std::string& blocksPath) {
    for (int kind = 0; kind < kPieceKinds; ++kind) {
        PieceShape& shape = shapes[static_cast<std::size_t>(kind)];
        if (base::Status loaded = shape.loadBlock(blocksPath, PieceShape::kBlockSide * kind, 0); !loaded) return loaded;
    }
    return {};
}

void fillPlainBlocks(PieceShapeSet& shapes, const ColorPalette& palette) {
    // O yellow, L orange, J blue, S green, Z red, T purple, I light blue:
    // the colours players know the kinds by, from the palette where it has
    // them. It has no orange, and its magenta stands too near the purple.
    constexpr int kOrange = -1;
    constexpr int kColourOfKind[kPieceKinds] = {8, kOrange, 12, 9, 6, 4, 11};
    constexpr raster::Pixel16 kOrangeValue = 0xFC00;  // (248, 128, 0)
    constexpr int kRim = 3;  // dark grey: stacked blocks stay apart, and it is not the see-through black
    for (int kind = 0; kind < kPieceKinds; ++kind) {
        PieceShape& shape = shapes[static_cast<std::size_t>(kind)];
        const int colour = kColourOfKind[kind];
        const raster::Pixel16 fill = colour == kOrange ? kOrangeValue : palette[colour].value;
        const raster::Pixel16 rim = palette[kRim].value;
        for (int y = 0; y < PieceShape::kBlockSide; ++y) {
            for (int x = 0; x < PieceShape::kBlockSide; ++x) {
                const bool edge = x == 0 || y == 0 || x == PieceShape::kBlockSide - 1 || y == PieceShape::kBlockSide - 1;
                shape.blockPixels[y * PieceShape::kBlockSide + x] = edge ? rim : fill;
            }
        }
    }
}

}  // namespace vnk::theme
