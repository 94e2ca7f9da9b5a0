#pragma once

#include "core/raster/picture.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::platform {

// Reading and writing the picture formats of paint programs (PNG, BMP, JPEG,
// GIF...) through an image library, bytes in and bytes out: the files
// themselves are read and written by the callers. The core knows only this
// interface; a backend library installs the implementation.
struct PictureSize {
    int width = 0;
    int height = 0;
};

class PictureCodec {
public:
    virtual ~PictureCodec() = default;

    // The picture's size as it is shown (turned upright by the orientation it
    // carries), read from its header without decoding it.
    virtual std::optional<PictureSize> size(std::string_view bytes, std::string& error) = 0;
    // The picture upright. Nothing when the bytes are no picture the library
    // reads, or a damaged or cut one; `error` says why. With `atLeast` the
    // codec may give the picture smaller than it is, where the format decodes
    // straight to a smaller scale, never below `atLeast` in either direction.
    virtual std::optional<DecodedPicture> decode(std::string_view bytes, std::string& error,
                                                 PictureSize atLeast = {}) = 0;
    // The whole picture smoothly scaled to width x height.
    virtual DecodedPicture scaled(const DecodedPicture& picture, int width, int height) = 0;
    // A PNG of the surface as it stands; nothing when it cannot be encoded.
    virtual std::optional<std::string> encodePng(const Surface& surface) = 0;
    // "*.png;*.bmp;...": the file patterns `decode` can read, for a file chooser.
    virtual std::string readablePatterns() = 0;
};

// The program-wide codec; nullptr when none is installed.
PictureCodec* pictureCodec();
void setPictureCodec(PictureCodec* codec);

}  // namespace vnk::platform
