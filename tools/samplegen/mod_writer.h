#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vnk::samplegen {

// A tune written as pattern text, turned into a four-channel ProTracker
// module (".mod", "M.K.") with instruments synthesised here. The text:
//   title TEXT          the module's title (20 characters kept)
//   speed N             ticks a row (1 to 31), set on the first row played
//   pattern             starts a pattern, up to 64 rows follow
//   C-2 1 | ... | A#1 2 | ===    one row: four cells split by "|", each a note
//                       (C-1 to B-3) and an instrument, "..." for nothing, or
//                       "===" to silence the channel
//   order 0 1 0 2       the patterns in playing order
// "#" at the start of a line or after a blank starts a comment. A pattern of fewer than 64 rows ends after its last.
// Instruments: 1 lead (square), 2 bass (triangle), 3 pad (sine), 4 hat (noise).
struct Tune {
    struct Cell {
        int note = -1;  // 0 = C-1 ... 35 = B-3; -1 none
        int instrument = 0;
        bool off = false;
    };
    using Row = std::array<Cell, 4>;
    std::string title;
    int speed = 6;
    std::vector<std::vector<Row>> patterns;
    std::vector<int> order;
};

// Nothing and `error` set ("line N: ...") when the text cannot be read.
std::optional<Tune> parseTune(const std::string& text, std::string& error);

// The module's bytes.
std::vector<std::uint8_t> writeModule(const Tune& tune);

}  // namespace vnk::samplegen
