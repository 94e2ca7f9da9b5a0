#include "apps/themekit/png_writer.h"

#include "base/file_io.h"
#include "platform/image_io/qt_picture_codec.h"

namespace vnk::themekit {

raster::PictureCodec& pictureCodec() {
    if (raster::PictureCodec* installed = raster::pictureCodec()) return *installed;
    static image_io::QtPictureCodec codec;
    return codec;
}

bool writePng(const raster::Surface& surface, const std::string& path) {
    const std::optional<std::string> png = pictureCodec().encodePng(surface);
    return png && base::replaceFile(path, *png);
}

}  // namespace vnk::themekit
