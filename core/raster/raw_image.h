#pragma once

#include "base/status.h"
#include "core/raster/picture.h"
#include "core/raster/pixel16.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vnk::raster {

// Reads exactly pixelCount pixels (3 bytes each: red, green, blue) from a
// headerless .raw file. On any failure destination is left untouched and the
// status holds the editor's words for it: "Error: Cannot open file PATH" or
// "Error: Invalid file size".
base::Status readRawImage(Pixel16* destination, const std::string& path, std::size_t pixelCount);

// The same file as its bytes (red, green, blue a pixel), for programs that
// report on standard error: nothing when the file is missing, unreadable or
// not exactly pixelCount pixels, with `error` saying why in a line of its own
// words. The path is resolved without regard to case.
std::optional<std::vector<unsigned char>> readRawPictureQuietly(const std::string& path, std::size_t pixelCount,
                                                                std::string& error);

// The one encoding of a picture as a .raw file's bytes: red, green, blue a
// pixel, row-major; alpha is dropped (callers lay see-through parts on black first).
std::string rawBytesOf(const raster::Picture& picture);
// rawBytesOf written in place of the file at path; false when it cannot be, the old file then whole.
bool writeRawPicture(const raster::Picture& picture, const std::string& path);

// Writes one 320 x 240 frame in place of the file at path; false when it
// cannot, the old file then left as it was. Shows nothing.
bool writeRawFrame(const Pixel16* pixels, const std::string& path);

// The file conversions, both ways.
constexpr Pixel16 pixelFromRgb(unsigned char r, unsigned char g, unsigned char b) {
    return static_cast<Pixel16>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// pixelFromRgb over `count` pixels of 3 bytes each.
void pixelsFromRgb(const unsigned char* rgb, Pixel16* out, std::size_t count);

// The dropped low bits come back as zeros: out gets red, green, blue.
constexpr void rgbFromPixel(Pixel16 p, unsigned char* out) {
    out[0] = static_cast<unsigned char>(((p >> 11) & 0x1F) << 3);
    out[1] = static_cast<unsigned char>(((p >> 5) & 0x3F) << 2);
    out[2] = static_cast<unsigned char>((p & 0x1F) << 3);
}

}  // namespace vnk::raster
