/*
 * Converts text between Windows-1252 bytes and Unicode code points or UTF-8. The 32-entry table
 * kHigh serves both directions: cp1252ToCodePoint looks a byte up in it, and codePointToCp1252
 * searches it for a character. decodeUtf8 is a strict decoder that both isUtf8 and utf8ToCp1252
 * step through, one scalar value at a time. utf8Of encodes a single code point and is the step
 * that cp1252ToUtf8 uses for each byte above 127.
 */
#include "base/codepage1252.h"

#include <array>
#include <cstdint>

namespace vnk::base {

namespace {

// Bytes 0x80 to 0x9F; every other byte is the code point of its own number.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Used where text cannot be decoded or encoded: utf8Of writes it in place of a bad code point, and
// utf8ToCp1252 reports it for a malformed sequence.
constexpr char32_t kReplacement = 0xFFFD;

// One scalar value from the front of `text`, strictly: no overlong forms, no
// surrogates, nothing past U+10FFFF. Gives the length used, 0 when malformed.
std::size_t decodeUtf8(std::string_view text, char32_t& out) {
    // Reads byte(0) unchecked, so the text must not be empty; both callers loop only while their
    // text is not empty.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // Leads C0 and C1 are refused because they could only start an overlong form. For example, C1
    // BF gives (1 << 6) | 0x3F = 0x7F, which is below 0x80. A continuation byte (80 to BF) in lead
    // position, and leads F5 to FF, fall to the else branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short at the end of the text counts as malformed instead of being read past
    // its end.
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Six bits per continuation byte, for example C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // The minimum catches overlong three- and four-byte forms: E0 80 80 gives 0, which is below
    // 0x800. A lead of F4 can still exceed the limit, and F4 90 80 80 gives 0x110000.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    out = value;
    return length;
}

}  // namespace

// Only 80 to 9F go through the table, at index byte - 0x80; any other byte, such as E9, is
// returned as itself.
char32_t cp1252ToCodePoint(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : byte; }

std::optional<unsigned char> codePointToCp1252(char32_t character) {
    // Characters below 0x80 and from A0 to FF are their own byte. Anything else, including 80 to
    // 9F, gets a byte only if the table holds it.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<unsigned char>(character);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == character) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string utf8Of(char32_t c) {
    // Out-of-range values and surrogates become U+FFFD before encoding, so the output is always
    // well-formed UTF-8.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For 0xE9: 0xE9 >> 6 = 3 gives C3, and 0xE9 & 0x3F = 0x29 gives A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Empty text counts as UTF-8; a single malformed sequence anywhere gives false.
bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        char32_t character = 0;
        const std::size_t used = decodeUtf8(text, character);
        if (used == 0) return false;
        text.remove_prefix(used);
    }
    return true;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // Each input byte gives at least one output byte, so this is the least the output can need.
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        if (byte < 0x80)
            out += b;
        else
            out += utf8Of(cp1252ToCodePoint(byte));
    }
    return out;
}

// Stops at the first character without a byte and drops what was converted so far; nothing partial
// is returned.
std::optional<std::string> utf8ToCp1252(std::string_view utf8, char32_t* refused) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t character = 0;
        const std::size_t used = decodeUtf8(utf8, character);
        // A malformed sequence is refused like an unmappable character, with U+FFFD as the
        // reported cause.
        const std::optional<unsigned char> byte = used == 0 ? std::nullopt : codePointToCp1252(character);
        if (!byte) {
            if (refused) *refused = used == 0 ? kReplacement : character;
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
        utf8.remove_prefix(used);
    }
    return out;
}

}  // namespace vnk::base
