/*
 * Encodes the surface as a PNG with the given codec, then replaces the file at `path`; false if
 * either step fails.
 */
#include "apps/themekit/png_writer.h"

#include "base/file_io.h"

namespace vnk::themekit {

bool writePng(raster::PictureCodec& codec, const raster::Surface& surface, const std::string& path) {
    const std::optional<std::string> png = codec.encodePng(surface);
    return png && base::replaceFile(path, *png);
}

}  // namespace vnk::themekit
