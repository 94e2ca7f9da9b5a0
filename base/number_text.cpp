/*
 * Reads decimal numbers from text under three rules that share one path: skip leading blanks, take
 * an optional sign, read the digit run as a 64-bit magnitude, then let the rule decide whether an
 * out-of-range magnitude saturates or is refused. The sign is kept apart from the digits, so "-5"
 * is read as the unsigned magnitude 5 and clampToInt applies the sign.
 */
#include "base/number_text.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <system_error>

namespace vnk::base {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::size_t skip(std::string_view text, std::size_t i, bool (*blank)(char)) {
    while (i < text.size() && blank(text[i])) ++i;
    return i;
}

struct Sign {
    bool negative = false;
    std::size_t next = 0;  // where the digits start
};

Sign readSign(std::string_view text, std::size_t i) {
    // Only one sign is taken: with "--5" a '-' stands where the digits should start, so readDigits
    // finds none.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return {text[i] == '-', i + 1};
    return {false, i};
}

// The digits at the start of `digits` as a magnitude; `overflow` when they
// go beyond 64 bits. `end` is where they stop.
struct Magnitude {
    std::uint64_t value = 0;
    bool found = false;
    bool overflow = false;
    const char* end = nullptr;
};

Magnitude readDigits(std::string_view digits) {
    Magnitude m;
    const char* first = digits.data();
    const char* last = first + digits.size();
    // from_chars takes a '-' for signed types only; the magnitude is unsigned.
    if (first == last || *first < '0' || *first > '9') {
        m.end = first;
        return m;
    }
    // On overflow from_chars still moves end past the whole digit run, which parseWholeNumber
    // needs to check what follows.
    const auto [end, error] = std::from_chars(first, last, m.value);
    m.found = true;
    m.overflow = error == std::errc::result_out_of_range;
    m.end = end;
    return m;
}

// The signed value of a magnitude clamped to int's range.
int clampToInt(const Magnitude& m, bool negative) {
    constexpr std::uint64_t kMaxUp = static_cast<std::uint64_t>(INT_MAX);
    if (negative) {
        // INT_MIN's magnitude, 2147483648, is one past INT_MAX, so the negative side allows kMaxUp
        // + 1. Negating through int64 keeps that case from overflowing int.
        return m.overflow || m.value > kMaxUp + 1 ? INT_MIN : static_cast<int>(-static_cast<std::int64_t>(m.value));
    }
    return m.overflow || m.value > kMaxUp ? INT_MAX : static_cast<int>(m.value);
}

}  // namespace

unsigned leadingUnsigned(std::string_view text) {
    const std::size_t start = skip(text, 0, [](char c) { return c == ' ' || c == '\t'; });
    const Magnitude m = readDigits(text.substr(start));
    // Unlike leadingInt, only blanks and tabs are skipped, and a leading sign gives 0 because
    // readDigits needs a digit first.
    if (m.overflow || m.value > UINT_MAX) return UINT_MAX;
    return static_cast<unsigned>(m.value);
}

int leadingInt(std::string_view text) {
    const Sign sign = readSign(text, skip(text, 0, isSpace));
    const Magnitude m = readDigits(text.substr(sign.next));
    return m.found ? clampToInt(m, sign.negative) : 0;
}

std::optional<int> parseWholeNumber(std::string_view text) {
    const Sign sign = readSign(text, skip(text, 0, isSpace));
    const Magnitude m = readDigits(text.substr(sign.next));
    if (!m.found) return std::nullopt;
    const std::size_t after = static_cast<std::size_t>(m.end - text.data());
    if (skip(text, after, isSpace) != text.size()) return std::nullopt;
    // The range is checked here so that a number out of range is refused, and clampToInt only
    // converts: "-2147483648" passes, "2147483648" does not.
    const std::uint64_t limit = static_cast<std::uint64_t>(INT_MAX) + (sign.negative ? 1 : 0);
    if (m.overflow || m.value > limit) return std::nullopt;
    return clampToInt(m, sign.negative);
}

}  // namespace vnk::base
