#pragma once

#include "core/raster/bitmap_font.h"
#include "core/raster/frame_buffer.h"
#include "core/raster/pixel16.h"
#include "core/scene/preview_scene.h"

#include <string_view>

namespace vnk::theme {
class Theme;
}

namespace vnk::scene {

struct ThemeScreen;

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
FieldBand drawFieldBand(raster::FrameBuffer& frame, int lines);

// What the part of the screen that stays between compositions is drawn from:
// the pictures the theme names (nullptr: none named) and the transparency.
struct LayerPictures {
    const raster::Pixel16* background = nullptr;  // 320 x 240
    const raster::Pixel16* gameWindow = nullptr;  // 100 x 200
    const raster::Pixel16* infoPanel = nullptr;   // 70 x 96, drawn over the panels
    int transparency = 0;
    bool hold = false;          // the hold panel is cut from the game window too
    bool infoLogoOnly = false;  // the information panel's logo alone, its lines drawn over it
};
LayerPictures layerPicturesOf(const theme::Theme& theme);

// The background (black without one), the see-through panels blended over
// it and the information panel keyed over them.
void drawScreenLayer(raster::FrameBuffer& frame, const LayerPictures& pictures);

// The panels' labels and figures of `scene` in drawing order, each as its
// text and where it starts: `visit(std::string_view text, int x, int y)`.
// They are drawn only over a game window.
template <typename Visit>
void forEachPanelText(const PreviewScene& scene, Visit&& visit) {
    const auto number = [&](int n, int x, int y) {
        const raster::NumberText figure = raster::numberText(n);
        visit(std::string_view(figure.text, figure.length), x, y);
    };
    visit("Lines", 230, 179);
    number(scene.lines, 230, 188);
    visit("Level", 230, 200);
    number(scene.level, 230, 209);
    visit("Next", 244, 127);
    visit("Score", 9, 151);
    number(scene.score, 8, 165);
    visit("Time", 9, 191);
    visit(scene.time, 9, 205);
}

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
