#pragma once

#include "core/raster/picture_codec.h"
#include "core/theme/picture_kinds.h"

#include <optional>
#include <string>

namespace vnk::raster {

// Turning a paint program's picture (PNG, BMP, JPEG, GIF...) into a theme's
// .raw picture: decoded by the platform's picture codec, made to the kind's
// size, see-through parts laid on black (the see-through key of the blocks and
// of the game-information panel).

enum class PictureFit {
    Exact,  // the size must already be right
    Scale,  // the whole picture smoothly scaled to the size
    Crop,   // the size cut from the centre (black around a smaller picture)
};

// Reads a picture file's size, upright, from its header without decoding it;
// nothing with `error` set when it is no picture or it is
// over 200 megapixels (the messages importPictureFile gives).
std::optional<raster::PictureSize> readPictureSize(PictureCodec& codec, const std::string& path,
                                                  std::string& error);

// A picture file made into a kind's .raw bytes in one go: its size read
// first, then decoded no larger than the fit needs (a photo taken for a
// scaled background is decoded straight to a smaller scale where its format
// allows). Pictures over 200 megapixels are refused with one message.
struct PictureImport {
    std::optional<std::string> raw;  // the .raw bytes, when made
    raster::PictureSize size;        // the picture's size, upright, once read
    bool wrongSize = false;          // Exact, and the size is not the kind's
    std::string error;               // why nothing was made (not for wrongSize)
};
PictureImport importPictureFile(PictureCodec& codec, const std::string& path, theme::PictureKind kind,
                                PictureFit fit);

// "sky.png is 640 x 480; a background must be 320 x 240."
std::string sizeMismatchText(const std::string& name, const raster::DecodedPicture& picture, theme::PictureKind kind);
std::string sizeMismatchText(const std::string& name, raster::PictureSize size, theme::PictureKind kind);

// The .raw bytes (red, green, blue a pixel) of the picture made to the kind's
// size; nothing for Exact when the size is not the kind's.
std::optional<std::string> rawPictureBytes(PictureCodec& codec, const raster::DecodedPicture& picture,
                                           theme::PictureKind kind, PictureFit fit);
// The same, laying the picture on black where it lies (no copy of a large one).
std::optional<std::string> rawPictureBytes(PictureCodec& codec, raster::DecodedPicture&& picture,
                                           theme::PictureKind kind, PictureFit fit);

// A .raw file of the kind with the colours it holds, so that importing the
// picture again gives the same bytes.
raster::Surface surfaceFromRawBytes(const std::string& bytes, theme::PictureKind kind);

}  // namespace vnk::raster
