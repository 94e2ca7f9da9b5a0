#include "core/theme/block_set.h"

namespace vnk::editor {

bool loadBlockSet(PieceShapeSet& shapes, const std::string& blocksPath) {
    for (int kind = 0; kind < kPieceKinds; ++kind) {
        PieceShape& shape = shapes[static_cast<std::size_t>(kind)];
        if (!shape.loadBlock(blocksPath, PieceShape::kBlockSide * kind, 0)) return false;
    }
    return true;
}

}  // namespace vnk::editor
