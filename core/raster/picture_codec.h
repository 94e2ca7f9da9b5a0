#pragma once

#include "base/file_io.h"
#include "core/raster/picture.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::raster {

// Reading and writing the picture formats of paint programs (PNG, BMP, JPEG,
// GIF...) through an image library, bytes in and bytes out: the files
// themselves are read and written by the callers. The core knows only this
// interface; each program builds the implementation once and hands it to
// what needs it.
struct PictureSize {
    int width = 0;
    int height = 0;
};

// A rectangle of a picture, in pixels from its top-left corner.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// How much of a picture the caller needs, so that the codec decodes no more.
struct DecodeRequest {
    // When not empty: only this rectangle of the upright picture. It lies
    // inside the picture.
    PictureRect region;
    // When not empty: the region (or the whole picture) scaled to this size as
    // RowScaler scales it, laid on black. The codec may decode at a smaller
    // scale first where the format allows it, or scale rows as they are
    // decoded, so that a huge picture never stands whole in memory.
    PictureSize scaleTo;
};
class PictureCodec {
public:
    virtual ~PictureCodec() = default;

    // The picture upright in sRGB (a colour profile or gamma it carries is
    // applied), or what `request` asks of it. Nothing when the bytes are no
    // picture the library reads, or a damaged or cut one; `error` says why.
    virtual std::optional<DecodedPicture> decode(std::string_view bytes, std::string& error,
                                                 const DecodeRequest& request = {}) = 0;
    // From a file the kit's reader opened, read a piece at a time: a photo of
    // megabytes never has to stand whole in fresh memory. Its size as it is
    // shown (turned upright by the orientation it carries) is read from its
    // header without decoding it.
    virtual std::optional<PictureSize> size(const base::OpenedFile& file, std::string& error) = 0;
    virtual std::optional<DecodedPicture> decode(const base::OpenedFile& file, std::string& error,
                                                 const DecodeRequest& request = {}) = 0;
    // The whole picture smoothly scaled to width x height.
    virtual DecodedPicture scaled(const DecodedPicture& picture, int width, int height) = 0;
    // A PNG of the surface as it stands; nothing when it cannot be encoded.
    virtual std::optional<std::string> encodePng(const Surface& surface) = 0;
    // "*.png;*.bmp;...": the file patterns `decode` can read, for a file chooser.
    virtual std::string readablePatterns() = 0;
    // "BMP, GIF, JPEG, ...": the formats `decode` can read, for people.
    virtual std::string readableFormats() = 0;
};

}  // namespace vnk::raster
