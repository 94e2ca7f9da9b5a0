#pragma once

#include <cstdint>

namespace vnk::raster {

// One 5-6-5 colour: red in bits 15-11, green in 10-5, blue in 4-0. 0 is black,
// the see-through colour of keyed copies and the no-ink value of glyphs.
using Pixel16 = std::uint16_t;

}  // namespace vnk::raster
