#include "core/scene/preview_renderer.h"

#include "core/scene/theme_screen.h"
#include "core/raster/font_layout.h"
#include "core/scene/preview_scene.h"
#include "core/scene/screen_layout.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vnk::editor {

namespace {

using screen_layout::Area;
using screen_layout::kWindowAreas;

// What a composition draws over the layer, noted as it is drawn.
using DrawnAreas = std::vector<Area>;

// A text and where its pixels may fall, shadow trail included.
void drawNoted(BitmapFont& font, const char* text, int x, int y, DrawnAreas& drawn) {
    font.drawText(text, x, y);
    drawn.push_back({x, y, static_cast<int>(std::strlen(text)) * font.advance() + 2, font.glyphHeight()});
}

void drawNumberNoted(BitmapFont& font, int n, int x, int y, DrawnAreas& drawn) {
    // What "%d" gives, as the font's own drawNumber.
    char text[16];
    *std::to_chars(text, text + sizeof text - 1, n).ptr = '\0';
    drawNoted(font, text, x, y, drawn);
}

// Figures and labels under the panels' headings.
void drawTexts(BitmapFont& font, const PreviewScene& scene, DrawnAreas& drawn) {
    drawNoted(font, "Lines", 230, 179, drawn);
    drawNumberNoted(font, scene.lines, 230, 188, drawn);
    drawNoted(font, "Level", 230, 200, drawn);
    drawNumberNoted(font, scene.level, 230, 209, drawn);
    drawNoted(font, "Next", 244, 127, drawn);
    drawNoted(font, "Score", 9, 151, drawn);
    drawNumberNoted(font, scene.score, 8, 165, drawn);
    drawNoted(font, "Time", 9, 191, drawn);
    drawNoted(font, scene.time.c_str(), 9, 205, drawn);
}

constexpr Area kField = screen_layout::kField;
constexpr int kGhostLevel = 72;
constexpr int kBandLevel = 176;  // how far the band under field texts darkens
constexpr int kLineHeight = font_layout::kGlyphHeight + 2;
constexpr int kAdvance = font_layout::kGlyphWidth + 1;
constexpr std::size_t kFramePixels = static_cast<std::size_t>(FrameBuffer::kWidth) * FrameBuffer::kHeight;

// Lines of text centred over the playing field on a darkened band, so they
// read over any blocks.
void drawFieldLines(ThemeScreen& objects, const std::vector<std::string>& lines, DrawnAreas& drawn) {
    if (lines.empty()) return;
    const FieldBand band = drawFieldBand(objects, static_cast<int>(lines.size()));
    drawn.push_back({kField.x, band.firstLineY - 4, kField.w, band.bottom - (band.firstLineY - 4)});
    int y = band.firstLineY;
    for (const std::string& line : lines) {
        if (y + kLineHeight > band.bottom) break;
        const int width = static_cast<int>(line.size()) * kAdvance - 1;
        drawNoted(objects.font, line.c_str(), kField.x + std::max(0, (kField.w - width) / 2), y, drawn);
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

void drawBlocks(ThemeScreen& objects, const PreviewScene& scene, std::size_t from, std::size_t to,
                DrawnAreas* drawn = nullptr) {
    for (std::size_t i = from; i < to; ++i) {
        const SceneBlock& b = scene.blocks[i];
        if (drawn) drawn->push_back({b.x, b.y, 10, 10});
        const Pixel16* block = objects.theme.shape(b.kind).blockPixels;
        if (b.ghost) {
            objects.frame.blendRect(block, 0, 0, b.x, b.y, 10, 10, kGhostLevel, 10);
        } else {
            objects.frame.copyRect(block, 0, 0, b.x, b.y, 10, 10, 10);
        }
    }
}

// The layer's pixels back over an area, as much of it as lies in the frame.
void restoreArea(ThemeScreen& objects, Area a) {
    const int left = std::max(a.x, 0);
    const int top = std::max(a.y, 0);
    const int right = std::min(a.x + a.w, FrameBuffer::kWidth);
    const int bottom = std::min(a.y + a.h, FrameBuffer::kHeight);
    if (left >= right || top >= bottom) return;
    objects.frame.copyRect(objects.layer.pixels.get(), left, top, left, top, right - left, bottom - top,
                           FrameBuffer::kWidth);
}

// Puts what stays from one composition to the next into the frame: the kept
// layer when it is still right (only where the last composition drew over it,
// when the frame holds that composition untouched), else drawn afresh (and
// kept when the same was drawn last time too). True when the kept layer is used.
bool placeLayer(ThemeScreen& objects, const PreviewScene& scene, ThemeScreen::LayerKey key) {
    ThemeScreen::Layer& layer = objects.layer;
    if (layer.valid && layer.key == key) {
        if (layer.overFrame && layer.frameWrites == objects.frame.writes()) {
            for (const Area& a : layer.drawnOver) restoreArea(objects, a);
        } else {
            objects.frame.copyRect(layer.pixels.get(), 0, 0, 0, 0, FrameBuffer::kWidth, FrameBuffer::kHeight, 0);
        }
        return true;
    }
    drawLayer(objects.theme, objects.frame, key.hasBackground, key.hasWindow);
    if (key.hasBlocks) drawBlocks(objects, scene, 0, key.settled.size());
    if (!(layer.pending == key)) {
        layer.pending = std::move(key);
        return false;
    }
    if (!layer.pixels) layer.pixels = std::make_unique<Pixel16[]>(kFramePixels);
    const FrameBuffer& frame = objects.frame;
    std::copy(frame.pixels(), frame.pixels() + kFramePixels, layer.pixels.get());
    layer.key = std::move(key);
    layer.valid = true;
    return true;
}

}  // namespace

void composeScene(ThemeScreen& objects, const PreviewScene& scene) {
    Theme& theme = objects.theme;

    ThemeScreen::LayerKey key;
    key.pictureVersion = theme.pictureVersion();
    key.transparency = theme.record.windowTransparency;
    key.hasBackground = !theme.names.background.empty();
    key.hasWindow = !theme.names.gameWindow.empty();
    key.hasBlocks = objects.plainBlocks || !theme.names.blocks.empty();
    const std::size_t settled = key.hasBlocks ? std::min(scene.settledBlocks, scene.blocks.size()) : 0;
    key.settled.assign(scene.blocks.begin(), scene.blocks.begin() + static_cast<std::ptrdiff_t>(settled));
    const bool hasWindow = key.hasWindow;
    const bool hasBlocks = key.hasBlocks;
    const bool overKept = placeLayer(objects, scene, std::move(key));

    DrawnAreas& drawn = objects.layer.drawnOver;
    drawn.clear();
    if (hasBlocks) {
        drawBlocks(objects, scene, settled, scene.blocks.size(), &drawn);
        for (const ScenePiece& p : scene.pieces) {
            drawPiece(objects, p.kind, p.x, p.y);
            const int side = 10 * objects.theme.shape(p.kind).size;
            drawn.push_back({p.x, p.y, side, side});
        }
    }

    applyThemeFont(objects);
    if (hasWindow) drawTexts(objects.font, scene, drawn);
    drawFieldLines(objects, scene.fieldLines, drawn);
    objects.layer.overFrame = overKept;
    objects.layer.frameWrites = objects.frame.writes();
}

void renderPreview(ThemeScreen& objects) {
    composeScene(objects, sampleScene());
    objects.frame.present();
}

}  // namespace vnk::editor
