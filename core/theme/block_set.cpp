#include "core/theme/block_set.h"

namespace vnk::editor {

Status loadBlockSet(PieceShapeSet& shapes, const std::string& blocksPath) {
    for (int kind = 0; kind < kPieceKinds; ++kind) {
        PieceShape& shape = shapes[static_cast<std::size_t>(kind)];
        if (Status loaded = shape.loadBlock(blocksPath, PieceShape::kBlockSide * kind, 0); !loaded) return loaded;
    }
    return {};
}

}  // namespace vnk::editor
