#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vnk::samplegen {

// A picture in 8-bit red, green and blue, as a .raw file holds it.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;  // 3 a pixel, row-major from the top left
};

// The sample theme's art, drawn by code: a night sky with northern lights
// over a frozen range (320 x 240), dark ice glass for the game window and
// panels (100 x 200), and seven bevelled gem blocks (70 x 10).
RgbPicture drawAuroraSky();
RgbPicture drawIceGlass();
RgbPicture drawGemBlocks();

bool writeRaw(const RgbPicture& picture, const std::string& path);

}  // namespace vnk::samplegen
