#pragma once

#include <string>
#include <string_view>

namespace vnk::base {

// Names are compared without regard to case by folding A-Z alone, so every
// locale gives the same answer (a Turkish one would not fold 'I' to 'i') and
// bytes above 127 always stand for themselves.
constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string asciiLower(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = asciiLower(c);
    return folded;
}

}  // namespace vnk::base
