#pragma once

#include <algorithm>
#include <numeric>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::base {

int compareNoCase(std::string_view a, std::string_view b);

// Where a sorted list box puts a new entry: after every entry that does not
// sort after it, comparing without regard to case. Found by halving, as
// lists of thousands of entries are filled one by one. `itemAt(i)` gives
// the text of entry i of `count`, so each backend keeps its own storage.
template <class ItemAt>
int sortedInsertPosition(int count, ItemAt itemAt, std::string_view text) {
    // An upper bound written out: clang 14, which builds the fuzz targets,
    // cannot compile the standard library's ranges of this GCC.
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (compareNoCase(text, itemAt(middle)) < 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

int sortedInsertPosition(const std::vector<std::string>& items, std::string_view text);

// Where each of `texts` ends up when all are added, in this order, to a sorted
// list of `count` entries: the places that many single adds would leave them
// in, found without building the list one entry at a time. Equal texts stay
// in their order of adding, after equal entries already there.
template <class ItemAt>
std::vector<int> sortedPositionsAfterAdding(int count, ItemAt itemAt, std::span<const std::string> texts) {
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&texts](int a, int b) { return compareNoCase(texts[a], texts[b]) < 0; });
    std::vector<int> positions(texts.size());
    int before = 0;  // new texts that sort before this one
    for (const int i : order) {
        const int old = count == 0 ? 0 : sortedInsertPosition(count, itemAt, texts[i]);
        positions[i] = old + before++;
    }
    return positions;
}

std::vector<int> sortedPositionsAfterAdding(const std::vector<std::string>& items, std::span<const std::string> texts);

}  // namespace vnk::base
