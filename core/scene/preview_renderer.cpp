#include "core/scene/preview_renderer.h"

#include "core/raster/font_layout.h"
#include "core/scene/preview_scene.h"
#include "core/scene/screen_layout.h"
#include "core/scene/theme_screen.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vnk::scene {

namespace {

using scene::screen_layout::Area;
using scene::screen_layout::kWindowAreas;

constexpr Area kField = scene::screen_layout::kField;
constexpr int kGhostLevel = 72;
constexpr int kBandLevel = 176;  // how far the band under field texts darkens
constexpr int kFlashLevel = 160;  // how far a clearing row is lit
// The information panel's own lines, in the picture's colours.
constexpr raster::Pixel16 kInfoInk = 0xFFDF;     // #F8F8F8
constexpr raster::Pixel16 kInfoShadow = 0x2147;  // #202838
constexpr int kInfoLineHeight = 12;
constexpr int kLineHeight = raster::font_layout::kGlyphHeight + 2;
constexpr int kAdvance = raster::font_layout::kGlyphWidth + 1;
constexpr std::size_t kFramePixels =
    static_cast<std::size_t>(raster::FrameBuffer::kWidth) * raster::FrameBuffer::kHeight;

using Overlays = std::vector<Overlay>;

// The band across the field for `lines` lines, where it lies.
struct BandPlace {
    int y;
    int height;
};
BandPlace bandPlace(int lines) {
    const int height = std::min(kField.h, lines * kLineHeight + 6);
    return {kField.y + (kField.h - height) / 2, height};
}

// A text in the font as it stands, with every pixel its glyphs and their
// shadow trail may touch.
void addText(Overlays& out, const raster::BitmapFont& font, std::string_view text, int x, int y) {
    Overlay& o = out.emplace_back();
    o.kind = Overlay::Kind::Text;
    o.area = {x, y, static_cast<int>(text.size()) * font.advance() + 2, font.glyphHeight()};
    o.text = text;
    o.color = font.color();
    o.shadowColor = font.shadowColor();
    o.shadow = font.shadow();
}

// The game's additions: the Hold label, the information panel's lines and
// the clearing rows' light.
void addGameParts(Overlays& out, const raster::BitmapFont& font, const PreviewScene& scene, bool hasWindow) {
    if (scene.holdPanel && hasWindow) {
        addText(out, font, "Hold", screen_layout::kHoldPanel.x + 1, screen_layout::kHoldPanel.y + 1);
    }
    int y = screen_layout::kInfoPanelY + screen_layout::kInfoLogoHeight + 1;
    for (const std::string& line : scene.infoLines) {
        if (y + font.glyphHeight() > screen_layout::kInfoPanelY + theme::Theme::kInfoPanelHeight) break;
        addText(out, font, line, screen_layout::kInfoPanelX + 1, y);
        Overlay& o = out.back();
        o.color = kInfoInk;
        o.shadowColor = kInfoShadow;
        o.shadow = true;
        y += kInfoLineHeight;
    }
    for (int row : scene.flashRows) {
        Overlay& o = out.emplace_back();
        o.kind = Overlay::Kind::Flash;
        o.area = {kField.x, kField.y + 10 * row, kField.w, 10};
    }
}

// Figures and labels under the panels' headings.
void addTexts(Overlays& out, const raster::BitmapFont& font, const PreviewScene& scene) {
    forEachPanelText(scene, [&](std::string_view text, int x, int y) { addText(out, font, text, x, y); });
}

// Lines of text centred over the playing field on a darkened band, so they
// read over any blocks.
void addFieldLines(Overlays& out, const raster::BitmapFont& font, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    const int count = static_cast<int>(lines.size());
    const BandPlace band = bandPlace(count);
    Overlay& o = out.emplace_back();
    o.kind = Overlay::Kind::Band;
    o.area = {kField.x, band.y, kField.w, band.height};
    o.value = count;
    int y = band.y + 4;
    for (const std::string& line : lines) {
        if (y + kLineHeight > band.y + band.height) break;
        const int width = static_cast<int>(line.size()) * kAdvance - 1;
        addText(out, font, line, kField.x + std::max(0, (kField.w - width) / 2), y);
        y += kLineHeight;
    }
}

}  // namespace

FieldBand drawFieldBand(raster::FrameBuffer& frame, int lines) {
    static const std::vector<raster::Pixel16> black(static_cast<std::size_t>(kField.w * kField.h), 0);
    const BandPlace band = bandPlace(lines);
    frame.blendRect(black.data(), 0, 0, kField.x, band.y, kField.w, band.height, kBandLevel, kField.w);
    return {band.y + 4, band.y + band.height};
}

void drawPiece(ThemeScreen& objects, int kind, int x, int y) {
    const theme::PieceShape& shape = objects.theme.shape(kind);
    const int n = shape.size;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (!shape.isBlock(i, j)) continue;
            objects.frame.copyRect(shape.blockPixels, 0, 0, x + 10 * j, y + 10 * i, 10, 10, 10);
        }
    }
}

void applyThemeFont(ThemeScreen& objects) {
    const theme::ThemeFileRecord& record = objects.theme.record();
    objects.font.setColor(record.fontColor);
    objects.font.setShadowColor(record.fontShadowColor);
    objects.font.setShadow(record.useFontShadow != 0);
}

LayerPictures layerPicturesOf(const theme::Theme& theme) {
    LayerPictures pictures;
    if (!theme.names.background.empty()) pictures.background = theme.backgroundPixels().data();
    if (!theme.names.gameWindow.empty()) pictures.gameWindow = theme.gameWindowPixels().data();
    pictures.infoPanel = theme.infoPanelPixels().data();
    pictures.transparency = theme.record().windowTransparency;
    return pictures;
}

void drawScreenLayer(raster::FrameBuffer& frame, const LayerPictures& pictures) {
    if (pictures.background) {
        frame.copyRect(pictures.background, 0, 0, 0, 0, raster::FrameBuffer::kWidth, raster::FrameBuffer::kHeight, 0);
    } else {
        frame.clear();
    }
    if (pictures.gameWindow) {
        for (const Area& a : kWindowAreas) {
            frame.blendRect(pictures.gameWindow, 0, 0, a.x, a.y, a.w, a.h, pictures.transparency,
                            theme::Theme::kGameWindowWidth);
        }
        if (pictures.hold) {
            const Area a = screen_layout::kHoldPanel;
            frame.blendRect(pictures.gameWindow, 0, 0, a.x, a.y, a.w, a.h, pictures.transparency,
                            theme::Theme::kGameWindowWidth);
        }
        if (pictures.infoPanel) {
            const int infoHeight =
                pictures.infoLogoOnly ? screen_layout::kInfoLogoHeight : theme::Theme::kInfoPanelHeight;
            frame.copyRectKeyed(pictures.infoPanel, 0, 0, scene::screen_layout::kInfoPanelX,
                                scene::screen_layout::kInfoPanelY, theme::Theme::kInfoPanelWidth, infoHeight, 0);
        }
    }
}

namespace {

void drawBlock(ThemeScreen& objects, const SceneBlock& b) {
    const raster::Pixel16* block = objects.theme.shape(b.kind).blockPixels;
    if (b.ghost) {
        objects.frame.blendRect(block, 0, 0, b.x, b.y, 10, 10, kGhostLevel, 10);
    } else {
        objects.frame.copyRect(block, 0, 0, b.x, b.y, 10, 10, 10);
    }
}

void drawOverlay(ThemeScreen& objects, const Overlay& o) {
    switch (o.kind) {
    case Overlay::Kind::Block:
    case Overlay::Kind::Ghost:
        drawBlock(objects, {o.value, o.area.x, o.area.y, o.kind == Overlay::Kind::Ghost});
        break;
    case Overlay::Kind::Piece: drawPiece(objects, o.value, o.area.x, o.area.y); break;
    case Overlay::Kind::Band: drawFieldBand(objects.frame, o.value); break;
    case Overlay::Kind::Text:
        // In the colours the text was noted with.
        objects.font.setColor(o.color);
        objects.font.setShadowColor(o.shadowColor);
        objects.font.setShadow(o.shadow);
        objects.font.drawText(o.text.c_str(), o.area.x, o.area.y);
        break;
    case Overlay::Kind::Flash: {
        static const std::vector<raster::Pixel16> white(static_cast<std::size_t>(kField.w * 10), 0xFFFF);
        objects.frame.blendRect(white.data(), 0, 0, o.area.x, o.area.y, o.area.w, o.area.h, kFlashLevel, kField.w);
        break;
    }
    }
}

bool overlap(const Area& a, const Area& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The layer's pixels back over an area, as much of it as lies in the frame.
void restoreArea(ThemeScreen& objects, Area a) {
    const int left = std::max(a.x, 0);
    const int top = std::max(a.y, 0);
    const int right = std::min(a.x + a.w, raster::FrameBuffer::kWidth);
    const int bottom = std::min(a.y + a.h, raster::FrameBuffer::kHeight);
    if (left >= right || top >= bottom) return;
    objects.frame.copyRect(objects.layer.pixels.get(), left, top, left, top, right - left, bottom - top,
                           raster::FrameBuffer::kWidth);
}

// Over a frame that still holds the last composition: what differs from it
// is put back to the layer and drawn anew, and so is anything it touches (a
// ghost under a piece that moved, a text over the band). The rest stands as
// it was drawn.
void drawChangedOverlays(ThemeScreen& objects, const Overlays& before, const Overlays& now) {
    // Equal in place: the scene lists the same things in the same order.
    std::vector<bool> redraw(now.size());
    std::vector<Area> cleared;
    for (std::size_t i = 0; i < std::max(before.size(), now.size()); ++i) {
        const bool same = i < before.size() && i < now.size() && before[i] == now[i];
        if (i < now.size()) redraw[i] = !same;
        if (i < before.size() && !same) cleared.push_back(before[i].area);
    }
    for (bool spread = true; spread;) {
        spread = false;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (redraw[i]) continue;
            bool touched = false;
            for (const Area& a : cleared) touched = touched || overlap(a, now[i].area);
            for (std::size_t j = 0; j < now.size() && !touched; ++j) {
                touched = redraw[j] && overlap(now[j].area, now[i].area);
            }
            if (touched) {
                redraw[i] = true;
                cleared.push_back(now[i].area);
                spread = true;
            }
        }
    }
    for (const Area& a : cleared) restoreArea(objects, a);
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (redraw[i]) drawOverlay(objects, now[i]);
    }
}

// How the frame stands once the layer is in place.
enum class LayerPlaced {
    Fresh,        // drawn afresh, not kept
    Whole,        // the kept layer copied in whole
    UnderLast,    // the frame still holds the last composition over the kept layer
};

// Puts what stays from one composition to the next into the frame: the kept
// layer when it is still right (nothing at all, when the frame holds the last
// composition over it untouched), else drawn afresh (and kept when the same
// was drawn last time too).
LayerPlaced placeLayer(ThemeScreen& objects, const PreviewScene& scene, ThemeScreen::LayerKey key,
                       std::span<const SceneBlock> settled) {
    ThemeScreen::Layer& layer = objects.layer;
    if (layer.valid && layer.key.sameAs(key, settled)) {
        if (layer.overFrame && layer.frameWrites == objects.frame.writes()) return LayerPlaced::UnderLast;
        objects.frame.copyRect(layer.pixels.get(), 0, 0, 0, 0, raster::FrameBuffer::kWidth,
                               raster::FrameBuffer::kHeight, 0);
        return LayerPlaced::Whole;
    }
    key.settled.assign(settled.begin(), settled.end());
    LayerPictures pictures = layerPicturesOf(objects.theme);
    pictures.hold = key.hasHold;
    pictures.infoLogoOnly = key.infoLogoOnly;
    drawScreenLayer(objects.frame, pictures);
    if (key.hasBlocks) {
        for (std::size_t i = 0; i < key.settled.size(); ++i) drawBlock(objects, scene.blocks[i]);
    }
    if (!(layer.pending == key)) {
        layer.pending = std::move(key);
        return LayerPlaced::Fresh;
    }
    if (!layer.pixels) layer.pixels = std::make_unique<raster::Pixel16[]>(kFramePixels);
    const raster::FrameBuffer& frame = objects.frame;
    std::copy(frame.pixels(), frame.pixels() + kFramePixels, layer.pixels.get());
    layer.key = std::move(key);
    layer.valid = true;
    return LayerPlaced::Whole;
}

}  // namespace

void composeScene(ThemeScreen& objects, const PreviewScene& scene) {
    theme::Theme& theme = objects.theme;

    ThemeScreen::LayerKey key;
    key.pictureVersion = theme.pictureVersion();
    key.transparency = theme.record().windowTransparency;
    key.hasBackground = !theme.names.background.empty();
    key.hasWindow = !theme.names.gameWindow.empty();
    key.hasBlocks = objects.plainBlocks || !theme.names.blocks.empty();
    key.hasHold = scene.holdPanel;
    key.infoLogoOnly = !scene.infoLines.empty();
    const std::size_t settled = key.hasBlocks ? std::min(scene.settledBlocks, scene.blocks.size()) : 0;
    const bool hasWindow = key.hasWindow;
    const bool hasBlocks = key.hasBlocks;
    const LayerPlaced placed =
        placeLayer(objects, scene, std::move(key), std::span<const SceneBlock>(scene.blocks.data(), settled));

    // Everything over the layer, in drawing order, with the font as the theme sets it.
    applyThemeFont(objects);
    ThemeScreen::Layer& layer = objects.layer;
    Overlays& now = layer.next;
    now.clear();
    if (hasBlocks) {
        for (std::size_t i = settled; i < scene.blocks.size(); ++i) {
            const SceneBlock& b = scene.blocks[i];
            Overlay& o = now.emplace_back();
            o.kind = b.ghost ? Overlay::Kind::Ghost : Overlay::Kind::Block;
            o.area = {b.x, b.y, 10, 10};
            o.value = b.kind;
        }
        for (const ScenePiece& p : scene.pieces) {
            Overlay& o = now.emplace_back();
            o.kind = Overlay::Kind::Piece;
            const int side = 10 * objects.theme.shape(p.kind).size;
            o.area = {p.x, p.y, side, side};
            o.value = p.kind;
        }
    }
    if (hasWindow) addTexts(now, objects.font, scene);
    addGameParts(now, objects.font, scene, hasWindow);
    addFieldLines(now, objects.font, scene.fieldLines);

    if (placed == LayerPlaced::UnderLast) {
        drawChangedOverlays(objects, layer.overlays, now);
    } else {
        for (const Overlay& o : now) drawOverlay(objects, o);
    }
    // Whatever drew last, the font leaves in the theme's colours.
    applyThemeFont(objects);
    std::swap(layer.overlays, layer.next);
    layer.overFrame = placed != LayerPlaced::Fresh;
    layer.frameWrites = objects.frame.writes();
}

void renderPreview(ThemeScreen& objects) {
    composeScene(objects, sampleScene());
    objects.frame.present();
}

}  // namespace vnk::scene
