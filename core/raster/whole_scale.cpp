/*
 * Places a picture scaled by the largest whole factor that fits, at least 1, and centred. For
 * example, 100 x 50 in 320 x 240 gives 300 x 150 at (10, 45).
 */
#include "core/raster/whole_scale.h"

#include <algorithm>

namespace vnk::raster {

raster::Rect wholeScaleRect(int outerWidth, int outerHeight, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const int scale = std::max(1, std::min(outerWidth / width, outerHeight / height));
    const int w = width * scale;
    const int h = height * scale;
    return {(outerWidth - w) / 2, (outerHeight - h) / 2, w, h};
}

}  // namespace vnk::raster
