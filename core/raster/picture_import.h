#pragma once

#include "core/raster/picture_codec.h"
#include "core/theme/picture_kinds.h"

#include <optional>
#include <string>
#include <string_view>

namespace vnk::raster {

// Turning a paint program's picture (PNG, BMP, JPEG, GIF...) into a theme's
// .raw picture: decoded by the platform's picture codec, made to the kind's
// size, see-through parts laid on black (the see-through key of the blocks and
// of the game-information panel).

enum class PictureFit {
    Exact,    // the size must already be right
    Fit,      // the whole picture, its proportions kept, bars beside or above it
    Fill,     // its proportions kept, covering the kind: the centre is kept
    Stretch,  // the whole picture made the kind's size, its proportions not kept
    Crop,     // the kind's size cut from the centre at 1:1 (black around a smaller picture)
};

// On command lines: "fit", "fill", "stretch" (or "scale", its older name), "crop".
std::optional<PictureFit> pictureFitNamed(std::string_view word);

// Where a fit takes the picture from and where it puts it: `source` (of the
// upright picture) is scaled to `target`'s size and laid there in the kind's
// picture; what `target` leaves is the bars' colour (Fit) or black.
struct FitPlan {
    PictureRect source;
    PictureRect target;
};
FitPlan planFit(PictureSize picture, PictureSize kind, PictureFit fit);

// The kind a picture most likely is: the one of its size, else the one whose
// proportions are nearest its own (a wide strip: blocks; tall: the game window).
theme::PictureKind nearestKind(PictureSize picture);

// Reads a picture file's size, upright, from its header without decoding it;
// nothing with `error` set when it is no picture or it is over 200
// megapixels (the messages importPictureFile gives).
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
                                PictureFit fit, raster::Rgb32 bars = raster::kBlack);

// "sky.png is 640 x 480; a background must be 320 x 240."
std::string sizeMismatchText(const std::string& name, const raster::DecodedPicture& picture, theme::PictureKind kind);
std::string sizeMismatchText(const std::string& name, raster::PictureSize size, theme::PictureKind kind);

// The .raw bytes (red, green, blue a pixel) of the picture made to the kind's
// size; nothing for Exact when the size is not the kind's.
std::optional<std::string> rawPictureBytes(const raster::DecodedPicture& picture, theme::PictureKind kind,
                                           PictureFit fit, raster::Rgb32 bars = raster::kBlack);

// A .raw file of the kind with the colours it holds, so that importing the
// picture again gives the same bytes.
raster::Surface surfaceFromRawBytes(const std::string& bytes, theme::PictureKind kind);

}  // namespace vnk::raster
