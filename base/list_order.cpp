/*
 * Gives the case-blind ordering that sorted list boxes use, and the vector forms of the header's
 * position finders, each turning a string vector into the item accessor the templates take.
 */
#include "base/list_order.h"

#include "base/ascii_case.h"

namespace vnk::base {

int compareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = static_cast<unsigned char>(asciiLower(a[i]));
        const int cb = static_cast<unsigned char>(asciiLower(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // Bytes compare as unsigned after ASCII lowering, so a text that is a prefix of the other
    // sorts first: "ab" before "AbC" gives -1.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int sortedInsertPosition(const std::vector<std::string>& items, std::string_view text) {
    return sortedInsertPosition(
        static_cast<int>(items.size()), [&items](int i) -> const std::string& { return items[i]; }, text);
}

std::vector<int> sortedPositionsAfterAdding(const std::vector<std::string>& items, std::span<const std::string> texts) {
    return sortedPositionsAfterAdding(
        static_cast<int>(items.size()), [&items](int i) -> const std::string& { return items[i]; }, texts);
}

}  // namespace vnk::base
