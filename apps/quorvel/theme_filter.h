#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vnk::quorvel {

// What the player types to find a theme: each word of it must appear in the
// theme's name or description, without regard to case (of the Latin letters
// the descriptions' code page holds).
class ThemeFilter {
public:
    explicit ThemeFilter(std::string_view typed = {});  // UTF-8, as the box gives it

    bool empty() const { return words_.empty(); }
    // `searchText` as searchTextOf makes it.
    bool matches(std::string_view searchText) const;

private:
    std::vector<std::string> words_;
};

// A theme's name (the folder's, as the disk spells it) and its description
// (record text, Windows-1252), in the one form the filter compares.
std::string searchTextOf(std::string_view name, std::string_view description);

// UTF-8 with A-Z and the upper-case Latin-1 letters made lower case; bytes
// that are no UTF-8 stay as they are.
std::string foldCase(std::string_view utf8);

}  // namespace vnk::quorvel
