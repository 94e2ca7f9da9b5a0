#pragma once

#include <cstddef>

namespace vnk::game {

// A name beside a best score: up to ten letters, digits, spaces and hyphens,
// so it fits the field in the theme's font and stays on one line of the file.
inline constexpr std::size_t kMaxNameLength = 10;

constexpr bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-';
}

}  // namespace vnk::game
