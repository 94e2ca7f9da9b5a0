#pragma once

#include "core/theme/piece_shape.h"

#include <string>

namespace vnk::editor {

// Loads the seven block pictures from one blocks picture, kind k from columns
// 10k to 10k + 9, kinds in order; stops at the first failure (kinds before it
// keep their new blocks) and gives what went wrong.
Status loadBlockSet(PieceShapeSet& shapes, const std::string& blocksPath);

}  // namespace vnk::editor
