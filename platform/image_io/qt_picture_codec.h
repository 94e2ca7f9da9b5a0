#pragma once

#include "core/raster/picture_codec.h"

namespace vnk::image_io {

// The picture codec on Qt's image I/O (QtGui only: no application object and
// no window needed, so command-line tools use it too). Installs itself while
// it lives.
class QtPictureCodec : public raster::PictureCodec {
public:
    QtPictureCodec();
    ~QtPictureCodec() override;
    QtPictureCodec(const QtPictureCodec&) = delete;
    QtPictureCodec& operator=(const QtPictureCodec&) = delete;

    std::optional<raster::DecodedPicture> decode(std::string_view bytes, std::string& error,
                                                 const raster::DecodeRequest& request = {}) override;
    std::optional<raster::PictureSize> size(const base::OpenedFile& file, std::string& error) override;
    std::optional<raster::DecodedPicture> decode(const base::OpenedFile& file, std::string& error,
                                                 const raster::DecodeRequest& request = {}) override;
    raster::DecodedPicture scaled(const raster::DecodedPicture& picture, int width, int height) override;
    std::optional<std::string> encodePng(const raster::Surface& surface) override;
    std::string readablePatterns() override;
    std::string readableFormats() override;

private:
    raster::PictureCodec* previous_ = nullptr;
};

}  // namespace vnk::image_io
