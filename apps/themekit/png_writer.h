#pragma once

#include "core/raster/picture.h"
#include "core/raster/picture_codec.h"

#include <string>

namespace vnk::themekit {

// The installed picture codec, or Qt's, installed on first use.
raster::PictureCodec& pictureCodec();

// Writes a surface in its screen colours as a PNG; false when it cannot.
bool writePng(const raster::Surface& surface, const std::string& path);

}  // namespace vnk::themekit
