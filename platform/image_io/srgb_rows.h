#pragma once

#include "core/raster/picture.h"

#include <QColorSpace>
#include <QColorTransform>

#include <optional>

namespace vnk::image_io {

// The transform from a picture's colour space to sRGB; nothing when there is
// nothing to do (sRGB already, or no usable space: taken as sRGB).
std::optional<QColorTransform> transformToSrgb(const QColorSpace& space);

// Applies it in place to `rows` rows of `width` pixels with straight alpha.
void applyToRows(const QColorTransform& transform, raster::Rgb32* pixels, int width, int rows);

}  // namespace vnk::image_io
