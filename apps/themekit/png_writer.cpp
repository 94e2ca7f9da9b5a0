#include "apps/themekit/png_writer.h"

#include "platform/system/file_io.h"
#include "platform/image_io/qt_picture_codec.h"

namespace vnk::themekit {

platform::PictureCodec& pictureCodec() {
    if (platform::PictureCodec* installed = platform::pictureCodec()) return *installed;
    static platform::qt::QtPictureCodec codec;
    return codec;
}

bool writePng(const platform::Surface& surface, const std::string& path) {
    const std::optional<std::string> png = pictureCodec().encodePng(surface);
    return png && platform::replaceFile(path, *png);
}

}  // namespace vnk::themekit
