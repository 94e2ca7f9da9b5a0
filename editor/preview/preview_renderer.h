#pragma once

namespace vnk::editor {

struct EditorObjects;

// Copies the 10 x 10 block of `kind` opaque into the frame for every cell of
// its shape, the shape's top-left cell at (x, y).
void drawPiece(EditorObjects& objects, int kind, int x, int y);

// Gives the font the theme's colour, shadow colour and shadow switch.
void applyThemeFont(EditorObjects& objects);

// Composes the whole preview from the theme, shows it and redraws the settings
// panel. The one composition the editor and `themekit render` share: with no
// window, only the frame (and its off-screen surface) change.
void renderPreview(EditorObjects& objects);

}  // namespace vnk::editor
