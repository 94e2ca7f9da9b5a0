#pragma once

#include "base/file_io.h"

#include <string_view>

namespace vnk::image_io {

// Whether a JPEG, GIF or PNG file runs to its own end marker. Decoders
// fill what a cut file lacks with grey and say so only in a warning, so a
// half-copied photo would come in as a picture. Pure over any bytes; other
// formats, and bytes no format knows, count as whole (their decoder judges).
bool pictureIsWhole(std::string_view bytes);
// The same over a file, read through a window as the checks go along it.
bool pictureIsWhole(const base::OpenedFile& file);

}  // namespace vnk::image_io
