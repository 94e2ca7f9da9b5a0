#include "editor/preview/preview_renderer.h"

#include "editor/document/editor_objects.h"
#include "editor/preview/settings_panel.h"

namespace vnk::editor {

namespace {

struct Area {
    int x, y, w, h;
};

// The playing field, then the panels, all cut from the game-window picture's top-left.
constexpr Area kWindowAreas[] = {
    {110, 20, 100, 200},  // playing field
    {229, 178, 70, 41},   // "Lines" and "Level"
    {229, 126, 70, 42},   // "Next"
    {8, 150, 82, 30},     // "Score"
    {8, 190, 82, 30},     // "Time"
    {229, 20, 70, 96},    // game information
};

struct PiecePlace {
    int kind, x, y;
};

// A sample scene: seven pieces in the field, one in the "Next" box.
constexpr PiecePlace kPieces[] = {
    {0, 120, 120}, {1, 160, 90}, {2, 150, 140}, {3, 120, 60},
    {4, 170, 190}, {5, 120, 170}, {6, 150, 20}, {3, 249, 132},
};

void drawTexts(BitmapFont& font) {
    font.drawText("Lines", 230, 179);
    font.drawNumber(21, 230, 188);
    font.drawText("Level", 230, 200);
    font.drawNumber(2, 230, 209);
    font.drawText("Next", 244, 127);
    font.drawText("Score", 9, 151);
    font.drawNumber(36500, 8, 165);
    font.drawText("Time", 9, 191);
    font.drawText("00:01:34", 9, 205);
}

}  // namespace

void drawPiece(EditorObjects& objects, int kind, int x, int y) {
    const PieceShape& shape = objects.theme.shape(kind);
    const int n = shape.size;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (!shape.isBlock(i, j)) continue;
            objects.frame.copyRect(shape.blockPixels, 0, 0, x + 10 * j, y + 10 * i, 10, 10, 10);
        }
    }
}

void applyThemeFont(EditorObjects& objects) {
    const theme::ThemeFileRecord& record = objects.theme.record;
    objects.font.setColor(record.fontColor);
    objects.font.setShadowColor(record.fontShadowColor);
    objects.font.setShadow(record.useFontShadow != 0);
}

void renderPreview(EditorObjects& objects) {
    Theme& theme = objects.theme;
    FrameBuffer& frame = objects.frame;

    if (!theme.names.background.empty()) {
        frame.copyRect(theme.backgroundPixels.data(), 0, 0, 0, 0, FrameBuffer::kWidth, FrameBuffer::kHeight, 0);
    } else {
        // Without a background the panels would otherwise blend once more over
        // the last composition at every redraw, darkening step by step.
        frame.clear();
    }

    const bool hasWindow = !theme.names.gameWindow.empty();
    if (hasWindow) {
        const Pixel16* window = theme.gameWindowPixels.data();
        for (const Area& a : kWindowAreas) {
            frame.blendRect(window, 0, 0, a.x, a.y, a.w, a.h, theme.record.windowTransparency,
                            Theme::kGameWindowWidth);
        }
        frame.copyRectKeyed(theme.infoPanelPixels.data(), 0, 0, 229, 20, Theme::kInfoPanelWidth,
                            Theme::kInfoPanelHeight, 0);
    }

    if (!theme.names.blocks.empty()) {
        for (const PiecePlace& p : kPieces) drawPiece(objects, p.kind, p.x, p.y);
    }

    applyThemeFont(objects);
    if (hasWindow) drawTexts(objects.font);

    frame.present();
    drawSettingsPanel(theme, objects.window);
}

}  // namespace vnk::editor
