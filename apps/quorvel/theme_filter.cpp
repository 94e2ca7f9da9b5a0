#include "apps/quorvel/theme_filter.h"

#include "base/codepage1252.h"

namespace vnk::quorvel {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string foldCase(std::string_view utf8) {
    std::string out(utf8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto byte = static_cast<unsigned char>(out[i]);
        if (byte >= 'A' && byte <= 'Z') {
            out[i] = static_cast<char>(byte + 32);
        } else if (byte == 0xC3 && i + 1 < out.size()) {
            // U+00C0 to U+00DE are C3 80 to C3 9E; their small letters lie 0x20 above. U+00D7 is the sign ×.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return out;
}

ThemeFilter::ThemeFilter(std::string_view typed) {
    const std::string folded = foldCase(typed);
    std::size_t i = 0;
    while (i < folded.size()) {
        while (i < folded.size() && isSpace(folded[i])) ++i;
        const std::size_t start = i;
        while (i < folded.size() && !isSpace(folded[i])) ++i;
        if (i > start) words_.push_back(folded.substr(start, i - start));
    }
}

bool ThemeFilter::matches(std::string_view searchText) const {
    for (const std::string& word : words_) {
        if (searchText.find(word) == std::string_view::npos) return false;
    }
    return true;
}

std::string searchTextOf(std::string_view name, std::string_view description) {
    // A line break between them, so no word is found across the two.
    return foldCase(std::string(name) + "\n" + base::cp1252ToUtf8(description));
}

}  // namespace vnk::quorvel
