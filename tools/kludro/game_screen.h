#pragma once

#include "editor/preview/pixel16.h"

#include <vector>

namespace vnk::editor {

struct EditorObjects;
class FallingBlocks;

// The themed screen without pieces: the preview's composition with the
// theme's background, see-through panels, information panel and labels.
std::vector<Pixel16> composeGameBackdrop(EditorObjects& objects);

// One frame of the game: the backdrop, the field's blocks and the falling
// piece in the playing field, the next piece in its box. Blocks are drawn
// only when the theme names a blocks picture.
void drawGameScreen(EditorObjects& objects, const std::vector<Pixel16>& backdrop, const FallingBlocks& game);

}  // namespace vnk::editor
