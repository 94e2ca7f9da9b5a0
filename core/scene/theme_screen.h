#pragma once

#include "core/raster/bitmap_font.h"
#include "core/raster/frame_buffer.h"
#include "core/scene/preview_scene.h"
#include "core/scene/screen_layout.h"
#include "core/settings/game_folder.h"
#include "core/theme/piece_shape.h"
#include "core/theme/theme.h"

#include <cstdint>
#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vnk::scene {

// One thing a composition draws over the kept layer, as it was drawn: two
// equal ones leave the same pixels.
struct Overlay {
    enum class Kind : std::uint8_t { Block, Ghost, Piece, Band, Text };
    Kind kind = Kind::Block;
    scene::screen_layout::Area area{};  // every pixel it may touch
    int value = 0;               // the piece's kind, or the band's line count
    std::string text;
    raster::Pixel16 color = 0;
    raster::Pixel16 shadowColor = 0;
    bool shadow = false;
    bool operator==(const Overlay&) const = default;
};

// What a theme's screen is drawn with, built in this order and living for the
// whole run: the font keeps the frame's pixel address, the theme builds the shapes.
struct ThemeScreen {
    // Reads the font sheet and the info panel of the game folder.
    explicit ThemeScreen(const settings::GameFolder& gameFolder);

    // What went wrong reading the font sheet and the info panel, in that order.
    std::vector<std::string> loadErrors() const;
    ThemeScreen(const ThemeScreen&) = delete;
    ThemeScreen& operator=(const ThemeScreen&) = delete;

    raster::FrameBuffer frame;
    raster::BitmapFont font;
    theme::PieceShapeSet shapes;
    theme::Theme theme;
    // The pieces are drawn from the shapes' blocks even when the theme names
    // no blocks picture: the game's plain colours stand in for a missing one.
    bool plainBlocks = false;

    // The part of the screen that stays from one composition to the next:
    // background, see-through panels, info panel and the scene's settled
    // blocks. The composition keeps it once the same one has been drawn twice
    // in a row (a one-off change costs no more than drawing it), and draws it
    // again only when the pictures, the transparency or the settled blocks change.
    struct LayerKey {
        std::uint64_t pictureVersion = 0;
        std::uint16_t transparency = 0;
        bool hasBackground = false;
        bool hasWindow = false;
        bool hasBlocks = false;
        std::vector<SceneBlock> settled;
        bool operator==(const LayerKey&) const = default;
        // Equal to `other` with these settled blocks in place of its own,
        // without copying them (the game asks this every frame).
        bool sameAs(const LayerKey& other, std::span<const SceneBlock> otherSettled) const {
            return pictureVersion == other.pictureVersion && transparency == other.transparency &&
                   hasBackground == other.hasBackground && hasWindow == other.hasWindow &&
                   hasBlocks == other.hasBlocks && std::ranges::equal(settled, otherSettled);
        }
    };
    struct Layer {
        std::unique_ptr<raster::Pixel16[]> pixels;
        bool valid = false;
        LayerKey key;      // what the kept pixels show
        LayerKey pending;  // drawn last time but not kept yet
        // What the last composition drew over the kept layer, and the
        // frame's write count when it was done: while the count stands, the
        // frame holds that composition, and the next one draws only what
        // differs (putting the layer back under it first).
        std::vector<Overlay> overlays;
        std::vector<Overlay> next;  // the one being composed
        bool overFrame = false;
        std::uint64_t frameWrites = 0;
    } layer;
};

}  // namespace vnk::scene
