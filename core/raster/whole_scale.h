#pragma once

#include "core/raster/picture.h"

namespace vnk::raster {

// Where a width x height picture lies when scaled by the largest whole number
// that fits the outer area (at least 1, so square pixels), centred in it.
// Header-only: the GUI services use it with the picture type alone.
constexpr Rect wholeScaleRect(int outerWidth, int outerHeight, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const int fit = outerWidth / width < outerHeight / height ? outerWidth / width : outerHeight / height;
    const int scale = fit > 1 ? fit : 1;
    const int w = width * scale;
    const int h = height * scale;
    return {(outerWidth - w) / 2, (outerHeight - h) / 2, w, h};
}

}  // namespace vnk::raster
