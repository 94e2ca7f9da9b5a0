#pragma once

#include "base/file_io.h"

#include <string_view>

namespace vnk::image_io {

// Whether a picture file holds all its format says it holds. Decoders fill
// what a cut file lacks with grey or black and say so at most in a warning,
// so a half-copied picture would come in as a picture. Each format is judged
// by its own structure: JPEG, GIF, PNG and MNG by their end markers, BMP and
// TGA by their declared sizes (or their compressed runs), ICO and CUR by
// their directory, TIFF by its strips or tiles, WebP and ICNS by their
// declared lengths, WBMP and the portable maps by their sizes, XBM and XPM by
// their closing brace.
enum class Ending {
    Whole,
    Cut,
    Unchecked,  // a format without a check here: its decoder must not run out
};

// `format` is the format the decoder found (Qt's name: "bmp", "tga"...); empty,
// the format is told from the bytes' signature where it has one. Pure over any
// bytes.
Ending pictureEnding(std::string_view bytes, std::string_view format = {});
// The same over a file, read through a window as the checks go along it.
Ending pictureEnding(const base::OpenedFile& file, std::string_view format = {});

// Not known to be cut.
inline bool pictureIsWhole(std::string_view bytes, std::string_view format = {}) {
    return pictureEnding(bytes, format) != Ending::Cut;
}
inline bool pictureIsWhole(const base::OpenedFile& file, std::string_view format = {}) {
    return pictureEnding(file, format) != Ending::Cut;
}

}  // namespace vnk::image_io
