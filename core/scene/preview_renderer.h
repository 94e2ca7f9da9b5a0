#pragma once

namespace vnk::scene {

struct ThemeScreen;
struct PreviewScene;

// Copies the 10 x 10 block of `kind` opaque into the frame for every cell of
// its shape, the shape's top-left cell at (x, y).
void drawPiece(ThemeScreen& objects, int kind, int x, int y);

// A band darkened across the playing field, centred and tall enough for
// `lines` lines of the font (the field's height at most), so text reads over
// any blocks: where the first line goes and one past the band's last row.
struct FieldBand {
    int firstLineY;
    int bottom;
};
FieldBand drawFieldBand(ThemeScreen& objects, int lines);

// Gives the font the theme's colour, shadow colour and shadow switch.
void applyThemeFont(ThemeScreen& objects);

// Composes the theme's screen with `scene` into the frame: background,
// blended panels, information panel, the scene's blocks and pieces, labels
// and figures, then the scene's lines over the field. Nothing is shown.
void composeScene(ThemeScreen& objects, const PreviewScene& scene);

// Composes the sample scene with the theme and presents the frame. The one
// composition the editor and `themekit render` share.
void renderPreview(ThemeScreen& objects);

}  // namespace vnk::scene
