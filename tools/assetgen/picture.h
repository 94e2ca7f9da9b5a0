#pragma once

#include "core/raster/picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vnk::assetgen {

// 0xAARRGGBB; alpha 0 is "None" in the source art.
using Argb = raster::Rgb32;

inline constexpr Argb kNone = raster::kNone;
inline constexpr Argb kOpaqueBlack = 0xFF000000u;

// The largest side and magnification the source art may ask for: far beyond
// any picture of the kit, and small enough that no size can exhaust memory.
inline constexpr int kMaxPictureSide = 4096;
inline constexpr int kMaxScale = 16;

using Picture = raster::Picture;

// Draws `source` at (x, y), each pixel as a scale x scale square; "None" pixels are skipped.
void drawPicture(Picture& target, const Picture& source, int x, int y, int scale = 1);

// The headerless game format: red, green, blue bytes a pixel; "None" is written black.
// Throws std::runtime_error when the file cannot be written.
void writeRaw(const Picture& picture, const std::string& path);

// A C++ source whose function `void registerImage_<name>()` registers the
// picture under `name` with the platform's resources.
void writeCppSource(const Picture& picture, const std::string& name, const std::string& path);

}  // namespace vnk::assetgen
