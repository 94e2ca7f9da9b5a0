#pragma once

#include "core/raster/picture_codec.h"
#include "platform/image_io/picture_source.h"

#include <optional>
#include <string>

namespace vnk::image_io {

// Whether the PNG is stored a row after another (not interlaced), which
// decodePngRows reads. A picture of hundreds of megapixels is never held
// whole: each row is decoded, brought to sRGB and handed to the scaler.
bool pngStoresRows(const PictureSource& source);

// What `request` asks of the PNG, in sRGB (its iCCP profile, or gAMA with
// cHRM, applied to each row as it is read). Nothing, with `error` set, when
// libpng refuses it.
std::optional<raster::DecodedPicture> decodePngRows(const PictureSource& source, const raster::DecodeRequest& request,
                                                    std::string& error);

}  // namespace vnk::image_io
