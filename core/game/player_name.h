#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vnk::game {

// A name beside a best score: up to ten letters, digits, spaces and hyphens,
// so it fits the field in the theme's font and stays on one line of the file.
inline constexpr std::size_t kMaxNameLength = 10;

constexpr bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-';
}

// A name as kept: spaces at its ends are nobody's name.
inline std::string trimmedName(std::string_view name) {
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(name.substr(first, name.find_last_not_of(' ') - first + 1));
}

}  // namespace vnk::game
