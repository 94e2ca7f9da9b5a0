#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace vnk::raster {

// 0xAARRGGBB (alpha FF: opaque), row-major from the top-left pixel.
using Rgb32 = std::uint32_t;

constexpr Rgb32 rgb(unsigned r, unsigned g, unsigned b) {
    return 0xFF000000u | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}
constexpr unsigned redOf(Rgb32 c) { return (c >> 16) & 0xFFu; }
constexpr unsigned greenOf(Rgb32 c) { return (c >> 8) & 0xFFu; }
constexpr unsigned blueOf(Rgb32 c) { return c & 0xFFu; }

inline constexpr Rgb32 kWhite = rgb(255, 255, 255);
inline constexpr Rgb32 kBlack = rgb(0, 0, 0);

inline constexpr Rgb32 kNone = 0x00000000u;  // fully see-through
constexpr unsigned alphaOf(Rgb32 c) { return c >> 24; }

// The kit's one picture type, 32-bit colour with straight (not premultiplied)
// alpha: the screen's surface the window blits as it stands, what the picture
// codec reads, what the art generators draw, what a .raw file holds.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb32> pixels;

    Picture() = default;
    Picture(int w, int h, Rgb32 fill = kBlack) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    Picture(int w, int h, std::vector<Rgb32> all) : width(w), height(h), pixels(std::move(all)) {}
    Rgb32& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Rgb32 at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// The part of `area` inside a width x height picture; empty (all zero) when none.
constexpr Rect clippedTo(const Rect& area, int width, int height) {
    const int left = area.x > 0 ? area.x : 0;
    const int top = area.y > 0 ? area.y : 0;
    const int right = area.x + area.width < width ? area.x + area.width : width;
    const int bottom = area.y + area.height < height ? area.y + area.height : height;
    if (right <= left || bottom <= top) return Rect{};
    return Rect{left, top, right - left, bottom - top};
}

// What the screen's surface is (in screen colours, opaque) and what the codec
// reads (with alpha): both are the one picture type.
using Surface = Picture;
using DecodedPicture = Picture;

}  // namespace vnk::raster
