#pragma once

#include "editor/preview/pixel16.h"

#include <cstddef>
#include <string>

namespace vnk::editor {

// Reads exactly pixelCount pixels (3 bytes each: red, green, blue) from a
// headerless .raw file. On any failure the error box is shown, false is given
// and destination is left untouched.
bool readRawImage(Pixel16* destination, const std::string& path, std::size_t pixelCount);

// Writes one 320 x 240 frame; a file that cannot be created is silently skipped.
void writeRawFrame(const Pixel16* pixels, const std::string& path);

// The file conversions, both ways.
constexpr Pixel16 pixelFromRgb(unsigned char r, unsigned char g, unsigned char b) {
    return static_cast<Pixel16>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

}  // namespace vnk::editor
