#pragma once

// Needs Qt's GUI module only, so tools that write pictures without a window use it too.

#include "core/raster/picture.h"

#include <QImage>

namespace vnk::image_io {

// A deep copy of a surface. 0xFFRRGGBB is QImage's RGB32 layout, so the image
// is laid over our pixels as they stand and then copied to own its own.
inline QImage toQImage(const raster::Surface& surface) {
    if (surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() < static_cast<std::size_t>(surface.width) * surface.height) {
        return {};
    }
    const QImage view(reinterpret_cast<const uchar*>(surface.pixels.data()), surface.width, surface.height,
                      static_cast<qsizetype>(surface.width) * static_cast<qsizetype>(sizeof(raster::Rgb32)),
                      QImage::Format_RGB32);
    return view.copy();
}

}  // namespace vnk::image_io
