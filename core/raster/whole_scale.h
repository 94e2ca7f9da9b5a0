#pragma once

#include "core/raster/picture.h"

namespace vnk::raster {

// Where a width x height picture lies when scaled by the largest whole number
// that fits the outer area (at least 1, so square pixels), centred in it.
raster::Rect wholeScaleRect(int outerWidth, int outerHeight, int width, int height);

}  // namespace vnk::raster
