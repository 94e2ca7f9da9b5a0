#pragma once

#include "core/raster/picture_codec.h"

namespace vnk::platform::qt {

// The picture codec on Qt's image I/O (QtGui only: no application object and
// no window needed, so command-line tools use it too). Installs itself while
// it lives.
class QtPictureCodec : public PictureCodec {
public:
    QtPictureCodec();
    ~QtPictureCodec() override;
    QtPictureCodec(const QtPictureCodec&) = delete;
    QtPictureCodec& operator=(const QtPictureCodec&) = delete;

    std::optional<DecodedPicture> decode(std::string_view bytes, std::string& error,
                                         const DecodeRequest& request = {}) override;
    std::optional<PictureSize> size(const OpenedFile& file, std::string& error) override;
    std::optional<DecodedPicture> decode(const OpenedFile& file, std::string& error,
                                         const DecodeRequest& request = {}) override;
    DecodedPicture scaled(const DecodedPicture& picture, int width, int height) override;
    std::optional<std::string> encodePng(const Surface& surface) override;
    std::string readablePatterns() override;

private:
    PictureCodec* previous_ = nullptr;
};

}  // namespace vnk::platform::qt
