#pragma once

#include <cstdint>
#include <vector>

namespace vnk::samplegen {

// The sample theme's five sounds, synthesised: 16-bit mono wave files at
// 22050 Hz, as bytes of a whole ".wav" file.
std::vector<std::uint8_t> placeBlockWave();   // a short soft thud
std::vector<std::uint8_t> linesWave();        // two rising chimes
std::vector<std::uint8_t> fourLinesWave();    // a bright four-note run
std::vector<std::uint8_t> changeLevelWave();  // a sweep upwards
std::vector<std::uint8_t> gameOverWave();     // a falling phrase that fades

}  // namespace vnk::samplegen
