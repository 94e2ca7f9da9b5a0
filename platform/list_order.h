#pragma once

#include <algorithm>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::platform {

int compareNoCase(std::string_view a, std::string_view b);

// Where a sorted list box puts a new entry: after every entry that does not
// sort after it, comparing without regard to case. Found by halving, as
// lists of thousands of entries are filled one by one. `itemAt(i)` gives
// the text of entry i of `count`, so each backend keeps its own storage.
template <class ItemAt>
int sortedInsertPosition(int count, ItemAt itemAt, std::string_view text) {
    const auto positions = std::views::iota(0, count);
    const auto place = std::ranges::upper_bound(
        positions, text, [](std::string_view t, std::string_view item) { return compareNoCase(t, item) < 0; },
        itemAt);
    return static_cast<int>(place - positions.begin());
}

int sortedInsertPosition(const std::vector<std::string>& items, std::string_view text);

}  // namespace vnk::platform
