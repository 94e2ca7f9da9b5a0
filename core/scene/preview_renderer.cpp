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
    const FieldBand band = drawFieldBand(objects, static_cast<int>(lines.size()));
    int y = band.firstLineY;
    for (const std::string& line : lines) {
        if (y + kLineHeight > band.bottom) break;
        const int width = static_cast<int>(line.size()) * kAdvance - 1;
        objects.font.drawText(line.c_str(), kField.x + std::max(0, (kField.w - width) / 2), y);
        y += kLineHeight;
    }
}

}  // namespace

FieldBand drawFieldBand(ThemeScreen& objects, int lines) {
    static const std::vector<Pixel16> black(static_cast<std::size_t>(kField.w * kField.h), 0);
    const int bandHeight = std::min(kField.h, lines * kLineHeight + 6);
    const int bandY = kField.y + (kField.h - bandHeight) / 2;
    objects.frame.blendRect(black.data(), 0, 0, kField.x, bandY, kField.w, bandHeight, kBandLevel, kField.w);
    return {bandY + 4, bandY + bandHeight};
}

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

void drawBlocks(ThemeScreen& objects, const PreviewScene& scene, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const SceneBlock& b = scene.blocks[i];
        const Pixel16* block = objects.theme.shape(b.kind).blockPixels;
        if (b.ghost) {
            objects.frame.blendRect(block, 0, 0, b.x, b.y, 10, 10, kGhostLevel, 10);
        } else {
            objects.frame.copyRect(block, 0, 0, b.x, b.y, 10, 10, 10);
        }
    }
}

// Puts what stays from one composition to the next into the frame: a copy of
// the kept layer when it is still right, else drawn afresh (and kept when the
// same was drawn last time too).
void placeLayer(ThemeScreen& objects, const PreviewScene& scene, ThemeScreen::LayerKey key) {
    ThemeScreen::Layer& layer = objects.layer;
    if (layer.valid && layer.key == key) {
        objects.frame.copyRect(layer.pixels.get(), 0, 0, 0, 0, FrameBuffer::kWidth, FrameBuffer::kHeight, 0);
        return;
    }
    drawLayer(objects.theme, objects.frame, key.hasBackground, key.hasWindow);
    if (key.hasBlocks) drawBlocks(objects, scene, 0, key.settled.size());
    if (!(layer.pending == key)) {
        layer.pending = std::move(key);
        return;
    }
    if (!layer.pixels) layer.pixels = std::make_unique<Pixel16[]>(kFramePixels);
    std::copy(objects.frame.pixels(), objects.frame.pixels() + kFramePixels, layer.pixels.get());
    layer.key = std::move(key);
    layer.valid = true;
}

}  // namespace

void composeScene(ThemeScreen& objects, const PreviewScene& scene) {
    Theme& theme = objects.theme;

    ThemeScreen::LayerKey key;
    key.pictureVersion = theme.pictureVersion();
    key.transparency = theme.record.windowTransparency;
    key.hasBackground = !theme.names.background.empty();
    key.hasWindow = !theme.names.gameWindow.empty();
    key.hasBlocks = !theme.names.blocks.empty();
    const std::size_t settled = key.hasBlocks ? std::min(scene.settledBlocks, scene.blocks.size()) : 0;
    key.settled.assign(scene.blocks.begin(), scene.blocks.begin() + static_cast<std::ptrdiff_t>(settled));
    const bool hasWindow = key.hasWindow;
    placeLayer(objects, scene, std::move(key));

    if (!theme.names.blocks.empty()) {
        drawBlocks(objects, scene, settled, scene.blocks.size());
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
