#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vnk::platform {

// Where a sorted list box puts a new entry: after every entry that does not
// sort after it, comparing without regard to case. Both backends use it.
int sortedInsertPosition(const std::vector<std::string>& items, std::string_view text);

int compareNoCase(std::string_view a, std::string_view b);

}  // namespace vnk::platform
