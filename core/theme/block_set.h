#pragma once

#include "core/theme/color_palette.h"
#include "core/theme/piece_shape.h"

#include <string>

namespace vnk::theme {

// Loads the seven block pictures from one blocks picture, kind k from columns
// 10k to 10k + 9, kinds in order; stops at the first failure (kinds before it
// keep their new blocks) and gives what went wrong.
base::Status loadBlockSet(PieceShapeSet& shapes, const std::string& blocksPath);

// Each kind's block as a plain square of its own palette colour with a dark
// rim, for a game whose theme has no readable blocks picture.
void fillPlainBlocks(PieceShapeSet& shapes, const ColorPalette& palette);

}  // namespace vnk::theme
