#include "core/scene/preview_renderer.h"

#include "core/scene/theme_screen.h"
#include "core/raster/font_layout.h"
#include "core/scene/preview_scene.h"
#include "core/scene/screen_layout.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vnk::editor {

namespace {

using screen_layout::Area;
using screen_layout::kWindowAreas;

// Figures and labels under the panels' headings.
void drawTexts(BitmapFont& font, const PreviewScene& scene) {
    font.drawText("Lines", 230, 179);
    font.drawNumber(scene.lines, 230, 188);
    font.drawText("Level", 230, 200);
    font.drawNumber(scene.level, 230, 209);
    font.drawText("Next", 244, 127);
    font.drawText("Score", 9, 151);
    font.drawNumber(scene.score, 8, 165);
    font.drawText("Time", 9, 191);
    font.drawText(scene.time.c_str(), 9, 205);
}

constexpr Area kField = screen_layout::kField;
constexpr int kGhostLevel = 72;
constexpr int kBandLevel = 176;  // how far the band under field texts darkens
constexpr int kLineHeight = font_layout::kGlyphHeight + 2;
constexpr int kAdvance = font_layout::kGlyphWidth + 1;
constexpr std::size_t kFramePixels = static_cast<std::size_t>(FrameBuffer::kWidth) * FrameBuffer::kHeight;

// Lines of text centred over the playing field on a darkened band, so they
// read over any blocks.
void drawFieldLines(ThemeScreen& objects, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    static const std::vector<Pixel16> black(static_cast<std::size_t>(kField.w * kField.h), 0);
    const int bandHeight = std::min(kField.h, static_cast<int>(lines.size()) * kLineHeight + 6);
    const int bandY = kField.y + (kField.h - bandHeight) / 2;
    objects.frame.blendRect(black.data(), 0, 0, kField.x, bandY, kField.w, bandHeight, kBandLevel, kField.w);
    int y = bandY + 4;
    for (const std::string& line : lines) {
        if (y + kLineHeight > bandY + bandHeight) break;
        const int width = static_cast<int>(line.size()) * kAdvance - 1;
        objects.font.drawText(line.c_str(), kField.x + std::max(0, (kField.w - width) / 2), y);
        y += kLineHeight;
    }
}

}  // namespace

void drawPiece(ThemeScreen& objects, int kind, int x, int y) {
    const PieceShape& shape = objects.theme.shape(kind);
    const int n = shape.size;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (!shape.isBlock(i, j)) continue;
            objects.frame.copyRect(shape.blockPixels, 0, 0, x + 10 * j, y + 10 * i, 10, 10, 10);
        }
    }
}

void applyThemeFont(ThemeScreen& objects) {
    const theme::ThemeFileRecord& record = objects.theme.record;
    objects.font.setColor(record.fontColor);
    objects.font.setShadowColor(record.fontShadowColor);
    objects.font.setShadow(record.useFontShadow != 0);
}

namespace {

// Background, see-through panels and info panel, as the pictures and the
// transparency make them.
void drawLayer(const Theme& theme, FrameBuffer& frame, bool hasBackground, bool hasWindow) {
    if (hasBackground) {
        frame.copyRect(theme.backgroundPixels().data(), 0, 0, 0, 0, FrameBuffer::kWidth, FrameBuffer::kHeight, 0);
    } else {
        frame.clear();
    }
    if (hasWindow) {
        const Pixel16* window = theme.gameWindowPixels().data();
        for (const Area& a : kWindowAreas) {
            frame.blendRect(window, 0, 0, a.x, a.y, a.w, a.h, theme.record.windowTransparency,
                            Theme::kGameWindowWidth);
        }
        frame.copyRectKeyed(theme.infoPanelPixels().data(), 0, 0, screen_layout::kInfoPanelX, screen_layout::kInfoPanelY,
                            Theme::kInfoPanelWidth,
                            Theme::kInfoPanelHeight, 0);
    }
}

// Copies the kept layer into the frame, drawing it afresh first when what it
// depends on has changed since.
void copyLayer(ThemeScreen& objects, bool hasBackground, bool hasWindow) {
    ThemeScreen::Layer& layer = objects.layer;
    const Theme& theme = objects.theme;
    const bool current = layer.valid && layer.pictureVersion == theme.pictureVersion() &&
                         layer.transparency == theme.record.windowTransparency &&
                         layer.hasBackground == hasBackground && layer.hasWindow == hasWindow;
    if (!current) {
        // Drawn in the frame itself (the frame's own loops), then kept.
        drawLayer(theme, objects.frame, hasBackground, hasWindow);
        if (!layer.pixels) layer.pixels = std::make_unique<Pixel16[]>(kFramePixels);
        std::copy(objects.frame.pixels(), objects.frame.pixels() + kFramePixels, layer.pixels.get());
        layer = {std::move(layer.pixels), true, theme.pictureVersion(), theme.record.windowTransparency,
                 hasBackground, hasWindow};
        return;
    }
    objects.frame.copyRect(layer.pixels.get(), 0, 0, 0, 0, FrameBuffer::kWidth, FrameBuffer::kHeight, 0);
}

}  // namespace

void composeScene(ThemeScreen& objects, const PreviewScene& scene) {
    Theme& theme = objects.theme;
    FrameBuffer& frame = objects.frame;

    const bool hasBackground = !theme.names.background.empty();
    const bool hasWindow = !theme.names.gameWindow.empty();
    copyLayer(objects, hasBackground, hasWindow);

    if (!theme.names.blocks.empty()) {
        for (const SceneBlock& b : scene.blocks) {
            const Pixel16* block = theme.shape(b.kind).blockPixels;
            if (b.ghost) {
                frame.blendRect(block, 0, 0, b.x, b.y, 10, 10, kGhostLevel, 10);
            } else {
                frame.copyRect(block, 0, 0, b.x, b.y, 10, 10, 10);
            }
        }
        for (const ScenePiece& p : scene.pieces) drawPiece(objects, p.kind, p.x, p.y);
    }

    applyThemeFont(objects);
    if (hasWindow) drawTexts(objects.font, scene);
    drawFieldLines(objects, scene.fieldLines);
}

void renderPreview(ThemeScreen& objects) {
    composeScene(objects, sampleScene());
    objects.frame.present();
}

}  // namespace vnk::editor
