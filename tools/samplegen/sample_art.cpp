/*
 * Paints three pictures from formulas on a float RGB canvas: a 320 x 240 aurora scene, a 100 x 200
 * ice background and a 70 x 10 strip of seven 10 x 10 gem blocks. Each is turned into a picture
 * through a 4 x 4 ordered dither to 5-6-5 levels. Each drawing lays down a base, adds light with
 * unclamped sums and may then overwrite areas outright; values are clamped to 0 to 255 only in
 * quantized. A fixed-seed generator places the stars, so every run gives the same pixels. writeRaw
 * hands a finished picture to the raw picture writer and returns its result.
 */
#include "tools/samplegen/sample_art.h"

#include "core/raster/raw_image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vnk::samplegen {

namespace {

// Components are on a 0 to 255 scale but unclamped; added light can exceed 255 until quantized.
struct Color {
    float r = 0, g = 0, b = 0;
};

Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Color operator*(Color a, float k) { return {a.r * k, a.g * k, a.b * k}; }
Color mix(Color a, Color b, float t) { return a * (1 - t) + b * t; }

// Float canvas; written out through an ordered dither so the 5-6-5 pixels of
// the editor keep smooth gradients instead of bands.
class Canvas {
public:
    // at checks no bounds; every caller keeps x and y inside the size.
    Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<std::size_t>(w * h)) {}
    Color& at(int x, int y) { return pixels_[static_cast<std::size_t>(y * w_ + x)]; }
    int width() const { return w_; }
    int height() const { return h_; }

    raster::Picture quantized() const {
        static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        raster::Picture out(w_, h_);
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const Color c = pixels_[static_cast<std::size_t>(y * w_ + x)];
                // d runs from 1/32 to 31/32 across the 4 x 4 cell and decides whether a value
                // rounds down or up.
                const float d = (static_cast<float>(kBayer[y & 3][x & 3]) + 0.5f) / 16.0f;
                // Red and blue keep 5 bits (steps of 8), green 6 (steps of 4).
                auto level = [d](float v, int step) {
                    // Red 100 with step 8 is 12.5 + d. It floors to 12 (96) in the eight cells
                    // where d is below 0.5 and to 13 (104) in the other eight, averaging 100.
                    // Since 255 can reach 32 * 8 = 256, the result is clamped again.
                    const float q = std::floor(std::clamp(v, 0.0f, 255.0f) / static_cast<float>(step) + d);
                    return static_cast<std::uint8_t>(std::clamp(q * static_cast<float>(step), 0.0f, 255.0f));
                };
                out.at(x, y) = raster::rgb(level(c.r, 8), level(c.g, 4), level(c.b, 8));
            }
        }
        return out;
    }

private:
    int w_, h_;
    std::vector<Color> pixels_;
};

// The runtime's classic generator, so the stars fall the same on every build.
class Stars {
public:
    // Returns 15 bits, 0 to 32767, from the upper half of a 32-bit linear congruential state.
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }
    // 0 to 1 inclusive.
    float unit() { return static_cast<float>(next()) / 32767.0f; }

private:
    std::uint32_t state_ = 20261217u;
};

// The crest's y at x: base minus up to 0.96 * scale, where larger y is lower. The far range spans
// about 126 to 214; the near one spans about 202 to 246, below the picture in places.
float ridge(float x, float base, float scale, float phase) {
    // Peaks from folded sines, with a little roughness on the slopes.
    return base - scale * (0.60f * std::fabs(std::sin(x * 0.017f + phase)) +
                           0.30f * std::fabs(std::sin(x * 0.043f + phase * 2.3f)) +
                           0.06f * std::fabs(std::sin(x * 0.16f + phase * 0.7f)));
}

}  // namespace

raster::Picture drawAuroraSky() {
    Canvas sky(320, 240);
    const Color zenith{3, 5, 20}, middle{10, 24, 60}, horizon{40, 46, 92};
    for (int y = 0; y < 240; ++y) {
        const float t = static_cast<float>(y) / 239.0f;
        // Rows 0 to 143 (t under 0.6) blend zenith into middle; the rest blend middle into
        // horizon.
        const Color base = t < 0.6f ? mix(zenith, middle, t / 0.6f) : mix(middle, horizon, (t - 0.6f) / 0.4f);
        for (int x = 0; x < 320; ++x) sky.at(x, y) = base;
    }

    Stars stars;
    for (int i = 0; i < 170; ++i) {
        // Stars fall in the top 180 rows. The order of the next and unit calls decides which star
        // gets which value, so reordering them changes the sky.
        const int x = stars.next() % 320;
        const int y = stars.next() % 180;
        // The product of two uniforms biases brightness toward 60; the top is 230.
        const float bright = 60.0f + 170.0f * stars.unit() * stars.unit();
        const Color tint = mix(Color{bright, bright, bright}, Color{bright * 0.8f, bright * 0.9f, bright}, stars.unit());
        sky.at(x, y) = sky.at(x, y) + tint;
        // Only stars brighter than 190 and off the border get a four-neighbour halo, which keeps
        // every neighbour inside the canvas.
        if (bright > 190.0f && x > 0 && x < 319 && y > 0 && y < 179) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                sky.at(x + dx, y + dy) = sky.at(x + dx, y + dy) + tint * 0.35f;
            }
        }
    }

    // Two curtains of light: bright green at their lower edge, fading to
    // violet as they rise, combed into vertical rays.
    struct Curtain {
        float base, sway, height, phase, strength;
        Color low, high;
    };
    const Curtain curtains[] = {
        {78, 20, 58, 0.4f, 1.0f, {50, 255, 140}, {120, 70, 230}},
        {112, 14, 40, 2.1f, 0.55f, {40, 200, 210}, {200, 70, 190}},
    };
    for (const Curtain& c : curtains) {
        for (int x = 0; x < 320; ++x) {
            const float fx = static_cast<float>(x);
            // The curtain's lower edge in this column; height is how far above it the colour
            // reaches its high end.
            const float edge = c.base + c.sway * std::sin(fx * 0.024f + c.phase) + 7.0f * std::sin(fx * 0.067f + c.phase);
            const float height = c.height * (0.75f + 0.35f * std::sin(fx * 0.041f + c.phase * 1.7f));
            // The squared sine combs the light into rays, a factor from 0.55 to 1.
            const float ray = 0.55f + 0.45f * std::pow(std::sin(fx * 0.31f + 3.0f * std::sin(fx * 0.05f + c.phase)), 2.0f);
            for (int y = 0; y < 200; ++y) {
                const float fy = static_cast<float>(y);
                float glow;
                float rise = 0;
                // Above the edge the glow decays with rise: rise 0.5 gives exp(-1.2) ≈ 0.30. Below
                // the edge it falls to e^-1 within three pixels. Light is added only on rows 0 to
                // 199.
                if (fy <= edge) {
                    rise = (edge - fy) / height;
                    glow = std::exp(-rise * 2.4f);
                } else {
                    glow = std::exp(-(fy - edge) / 3.0f);
                }
                const Color light = mix(c.low, c.high, std::min(rise, 1.0f)) * (glow * ray * c.strength * 0.85f);
                sky.at(x, y) = sky.at(x, y) + light;
            }
        }
    }

    // A far range with snow above a ragged line, then a near one in shadow.
    for (int x = 0; x < 320; ++x) {
        const float fx = static_cast<float>(x);
        const float far = ridge(fx, 214.0f, 92.0f, 1.3f);
        const float near = ridge(fx + 400.0f, 246.0f, 46.0f, 0.2f);
        const float snowLine = 160.0f + 6.0f * std::sin(fx * 0.23f) + 4.0f * std::sin(fx * 0.61f);
        for (int y = 0; y < 240; ++y) {
            const float fy = static_cast<float>(y);
            // The near range is tested first so it covers the far one; both overwrite the sky and
            // light beneath them.
            if (fy >= near) {
                const float depth = std::min((fy - near) / 30.0f, 1.0f);
                sky.at(x, y) = mix(Color{18, 24, 52}, Color{6, 8, 20}, depth);
            } else if (fy >= far) {
                const float below = fy - far;
                // Lit from the aurora above: lighter on the crest, darker down the slope.
                const Color rock = mix(Color{40, 52, 96}, Color{20, 26, 58}, std::min(below / 36.0f, 1.0f));
                const Color snow = mix(Color{170, 205, 235}, Color{96, 120, 170}, std::min(below / 22.0f, 1.0f));
                // Rows above the snow line (about 150 to 170) are snow, which dims over 22 pixels
                // below the crest; rock darkens over 36.
                sky.at(x, y) = fy < snowLine ? snow : rock;
            }
        }
    }
    return sky.quantized();
}

raster::Picture drawIceGlass() {
    Canvas glass(100, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 100; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // Vertical gradient from top to bottom row.
            Color c = mix(Color{4, 8, 26}, Color{10, 20, 48}, fy / 199.0f);
            // A soft diagonal sheen across the ice.
            const float sheen = std::exp(-std::pow((fx + fy * 0.45f - 70.0f) / 16.0f, 2.0f));
            // A Gaussian band along x + 0.45 y = 70, of width 16: centred at x = 70 on row 0 and
            // near x = 0 by row 155.
            c = c + Color{10, 22, 34} * sheen;
            // Faint frost rising from the floor of the well.
            const float frost = std::exp(-(199.0f - fy) / 14.0f) * (0.6f + 0.4f * std::sin(fx * 0.9f));
            // Full strength on the bottom row and about 0.37 fourteen rows up; the sine varies it
            // from 0.2 to 1 across x.
            c = c + Color{40, 70, 90} * frost;
            glass.at(x, y) = c;
        }
    }
    return glass.quantized();
}

raster::Picture drawGemBlocks() {
    // One colour per block; block k covers x = 10k to 10k + 9.
    const Color kinds[7] = {
        {250, 200, 40}, {250, 128, 30}, {50, 110, 250}, {60, 220, 90}, {240, 56, 72}, {172, 80, 240}, {60, 220, 240},
    };
    const Color white{255, 255, 255};
    Canvas blocks(70, 10);
    for (int k = 0; k < 7; ++k) {
        const Color base = kinds[k];
        for (int j = 0; j < 10; ++j) {
            for (int i = 0; i < 10; ++i) {
                Color c;
                const bool outer = i == 0 || j == 0 || i == 9 || j == 9;
                const bool ring = i == 1 || j == 1 || i == 8 || j == 8;
                // The outer border is 32 % of the colour. In the second ring, row 1 and column 1
                // lighten 55 % toward white, except where they meet row 8 or column 8; the rest of
                // that ring darkens to 58 %.
                if (outer) {
                    c = base * 0.32f;
                } else if (ring) {
                    // Light from the top left: bright upper and left bevel.
                    c = (j == 1 || i == 1) && i < 8 && j < 8 ? mix(base, white, 0.55f) : base * 0.58f;
                } else {
                    // t runs from 0 at (2, 2) to 1 at (7, 7). base * 1.08 can exceed 255 (250
                    // gives 270), which quantized clamps.
                    const float t = static_cast<float>(i + j - 4) / 10.0f;
                    c = mix(base * 1.08f, base * 0.78f, t);
                }
                // A three-pixel highlight at the inner top-left corner, 80 % toward white,
                // replacing the gradient there.
                if ((i == 2 && j == 2) || (i == 3 && j == 2) || (i == 2 && j == 3)) c = mix(base, white, 0.8f);
                blocks.at(10 * k + i, j) = c;
            }
        }
    }
    return blocks.quantized();
}

// Returns the writer's result.
bool writeRaw(const raster::Picture& picture, const std::string& path) {
    return raster::writeRawPicture(picture, path);
}

}  // namespace vnk::samplegen
