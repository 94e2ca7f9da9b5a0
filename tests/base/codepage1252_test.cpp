/*
 * Checks the conversion between code page 1252 bytes and UTF-8 in both directions. Every byte must
 * become valid UTF-8 and come back unchanged, and the listed bytes must map to the listed code
 * points both ways. UTF-8 that the code page cannot hold is refused, with the first refused code
 * point reported and malformed input reported as 0xFFFD.
 */
#include "base/codepage1252.h"

#include <gtest/gtest.h>

#include <string>

namespace vnk::base {
namespace {

TEST(Codepage1252, EveryByteHasACharacterAndComesBack) {
    // All 256 byte values are tried, zero included as a one-byte string, so a gap in the table or
    // a lossy round trip fails with the byte named.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = cp1252ToUtf8(byte);
        EXPECT_TRUE(isUtf8(utf8)) << b;
        EXPECT_EQ(utf8ToCp1252(utf8), byte) << b;
    }
}

TEST(Codepage1252, TheBytesWithAMeaningOfTheirOwn) {
    struct Case {
        unsigned char byte;
        char32_t character;
    };
    const Case cases[] = {
        {0x41, U'A'},
        {0x0D, 0x0D},
        {0x80, 0x20AC},
        {0x92, 0x2019},
        {0x9F, 0x0178},
        {0x8A, 0x0160},
        {0xA0, 0x00A0},
        {0xE9, 0x00E9},
        {0xFF, 0x00FF},
        // The five the code page leaves unused stand for their own control characters.
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp1252ToCodePoint(c.byte), c.character) << int(c.byte);
        // The reverse lookup must give back the same byte, so two bytes sharing one code point
        // would fail here.
        EXPECT_EQ(codePointToCp1252(c.character), c.byte) << int(c.byte);
    }
}

TEST(Codepage1252, TextsBothWays) {
    EXPECT_EQ(cp1252ToUtf8("caf\xE9 \x92\x80"), "café ’€");
    EXPECT_EQ(utf8ToCp1252("café ’€"), "caf\xE9 \x92\x80");
    EXPECT_EQ(utf8ToCp1252("line\r\nbreak"), "line\r\nbreak");
    EXPECT_EQ(utf8ToCp1252(""), "");
}

TEST(Codepage1252, RefusesWhatItCannotHoldAndNamesTheFirst) {
    struct Case {
        std::string utf8;
        char32_t refused;
    };
    const Case cases[] = {
        {"Łódź", 0x0141},         {"ok \xE2\x82\xAC then \xE2\x98\x83", 0x2603},  // € fits, the snowman does not
        {"\xC2\x80", 0x0080},  // C1 controls other than the five unused bytes
        {"\xC2\x9F", 0x009F},     {"\xF0\x9F\x98\x80", 0x1F600},
        {"caf\xE9", 0xFFFD},       // not UTF-8: a lone single-byte é
        {"\xC0\xAF", 0xFFFD},      // overlong
        {"\xED\xA0\x80", 0xFFFD},  // surrogate
        {"\xE2\x82", 0xFFFD},      // cut short
    };
    for (const Case& c : cases) {
        // Starts at 0, so a refusal that names no code point leaves 0 and fails the comparison
        // below.
        char32_t refused = 0;
        EXPECT_EQ(utf8ToCp1252(c.utf8, &refused), std::nullopt) << c.utf8;
        EXPECT_EQ(refused, c.refused) << c.utf8;
    }
}

}  // namespace
}  // namespace vnk::base
