#pragma once

#include "core/raster/picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vnk::samplegen {


// The sample theme's art, drawn by code: a night sky with northern lights
// over a frozen range (320 x 240), dark ice glass for the game window and
// panels (100 x 200), and seven bevelled gem blocks (70 x 10).
raster::Picture drawAuroraSky();
raster::Picture drawIceGlass();
raster::Picture drawGemBlocks();

bool writeRaw(const raster::Picture& picture, const std::string& path);

}  // namespace vnk::samplegen
