/*
 * Resamples a picture to a new size by area averaging: each target pixel is the mean of the source
 * pixels it covers, each weighted by how much of it lies inside. Colour is weighted by alpha as
 * well, so transparent source pixels add no colour, and a target pixel that covers only
 * transparent ones stays kNone. The same code both shrinks and enlarges.
 */
#include "tools/assetgen/picture_scale.h"

#include <algorithm>
#include <stdexcept>

namespace vnk::assetgen {

namespace {

// How much of source cell `s` (of size 1) lies in target cell `t` of size `step`, in source units.
double overlap(int s, int t, double step) {
    // With step 2.5, target cell 1 spans 2.5 to 5, so source cell 2 gives 0.5 and cell 3 gives 1.
    const double from = std::max<double>(s, t * step);
    const double to = std::min<double>(s + 1, (t + 1) * step);
    return to > from ? to - from : 0.0;
}

}  // namespace

Picture scaledPicture(const Picture& source, int width, int height) {
    if (source.width <= 0 || source.height <= 0) throw std::invalid_argument("no picture to scale");
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
        throw std::invalid_argument("scaled size out of range");
    }
    const double stepX = static_cast<double>(source.width) / width;
    const double stepY = static_cast<double>(source.height) / height;
    Picture result(width, height, kNone);
    for (int ty = 0; ty < height; ++ty) {
        const int firstY = static_cast<int>(ty * stepY);
        // The tiny subtraction keeps an end that falls exactly on a cell edge from taking in the
        // next cell: with step 2 and ty 0 it gives 1, not 2; min guards against rounding past the
        // last row.
        const int lastY = std::min(source.height - 1, static_cast<int>((ty + 1) * stepY - 1e-9));
        for (int tx = 0; tx < width; ++tx) {
            const int firstX = static_cast<int>(tx * stepX);
            const int lastX = std::min(source.width - 1, static_cast<int>((tx + 1) * stepX - 1e-9));
            double a = 0, r = 0, g = 0, b = 0;
            for (int sy = firstY; sy <= lastY; ++sy) {
                const double wy = overlap(sy, ty, stepY);
                for (int sx = firstX; sx <= lastX; ++sx) {
                    const double w = wy * overlap(sx, tx, stepX);
                    const Argb c = source.at(sx, sy);
                    const double alpha = (c >> 24) / 255.0 * w;
                    a += alpha;
                    r += ((c >> 16) & 0xFF) * alpha;
                    g += ((c >> 8) & 0xFF) * alpha;
                    b += (c & 0xFF) * alpha;
                }
            }
            const double area = stepX * stepY;
            const auto channel = [](double v) { return static_cast<Argb>(std::clamp(v + 0.5, 0.0, 255.0)); };
            if (a <= 0) continue;
            // Alpha is the covered alpha over the target's area and each colour its alpha-weighted
            // mean; when enlarging, one source cell covers the whole target, the weight equals the
            // area and the pixel comes out as that source pixel.
            result.at(tx, ty) = channel(a / area * 255.0) << 24 | channel(r / a) << 16 | channel(g / a) << 8 |
                                channel(b / a);
        }
    }
    return result;
}

}  // namespace vnk::assetgen
