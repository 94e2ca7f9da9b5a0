#pragma once

#include "core/raster/picture.h"
#include "core/raster/picture_codec.h"

#include <string>

namespace vnk::themekit {

// Writes a surface in its screen colours as a PNG; false when it cannot.
bool writePng(raster::PictureCodec& codec, const raster::Surface& surface, const std::string& path);

}  // namespace vnk::themekit
