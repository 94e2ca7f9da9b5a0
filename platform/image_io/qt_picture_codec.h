#pragma once

#include "core/raster/picture_codec.h"

namespace vnk::image_io {

// How much a codec reads: files the user picks may be photos of up to 200
// megapixels; a file from elsewhere that nobody chose (a package's preview a
// file manager asks about) gets far less.
struct CodecBounds {
    int allocationLimitMb = 1024;  // what Qt may take for one picture
    long long maxPixels = 0;       // refused from the header past this; 0: no bound of its own
    bool pngOnly = false;          // PNG alone, known by its signature
};
// Room for the largest photo a phone takes (200 megapixels, 4 bytes each);
// Qt's own limit of 128 MB refuses a 48-megapixel one.
inline constexpr CodecBounds kPhotoBounds{};
// The packer's previews are 640 x 480 at most.
inline constexpr CodecBounds kPreviewBounds{32, 4'000'000, true};

// The picture codec on Qt's image I/O (QtGui only: no application object and
// no window needed, so command-line tools use it too). Each program builds one
// and hands it to what needs it.
class QtPictureCodec : public raster::PictureCodec {
public:
    explicit QtPictureCodec(CodecBounds bounds = kPhotoBounds);
    ~QtPictureCodec() override = default;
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
    CodecBounds bounds_;
};

}  // namespace vnk::image_io
