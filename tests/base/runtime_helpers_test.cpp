/*
 * Tests small runtime helpers. The program-wide runtimeRand and a fresh RuntimeRandom must give
 * the same fixed first values and stay within 15 bits. leadingUnsigned and leadingInt read a
 * leading number and saturate at their type's range, and sortedInsertPosition places text without
 * regard to case.
 */
#include "base/list_order.h"
#include "base/number_text.h"
#include "base/random.h"
#include "platform/gui/dialog.h"

#include <gtest/gtest.h>

#include <limits>

namespace vnk::base {
namespace {

// Whatever ran before in this process, a reset starts the program-wide
// source as a program's start does.
TEST(RuntimeRand, StartsWithTheClassicRuntimesValues) {
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    // Drawn once, so the reset is seen to undo earlier draws.
    runtimeRand();
    resetRuntimeRand();
    for (int value : expected) EXPECT_EQ(runtimeRand(), value);

    RuntimeRandom fresh;
    for (int value : expected) EXPECT_EQ(fresh.next(), value);
}

TEST(RuntimeRand, StaysInFifteenBits) {
    RuntimeRandom source;
    int highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const int value = source.next();
        ASSERT_GE(value, 0);
        highest = std::max(highest, value);
    }
    // 0x7FFF is 32767, the top of 15 bits, and 100000 draws must reach it.
    EXPECT_EQ(highest, 0x7FFF);
}

TEST(LeadingUnsigned, ReadsTheLeadingNumberAndSaturates) {
    struct Case {
        const char* text;
        unsigned expected;
    };
    const unsigned max = std::numeric_limits<unsigned>::max();
    // Spaces and tabs are skipped, but a newline or any sign gives 0. Values past 4294967295 clamp
    // to it.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {"  640", 640},
        {"\t480 pixels", 480},
        {"007", 7},
        {"65535", 65535},
        {"4294967295", max},
        {"4294967296", max},
        {"123456789012345678901234567890", max},
        {"99999999999999999999x", max},
        {"+5", 0},
        {"-5", 0},
        {"\n5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(leadingUnsigned(c.text), c.expected);
    }
}

TEST(LeadingInt, ReadsSpaceSignAndLeadingDigitsAndSaturatesAtIntsRange) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"", 0},
        {"x640", 0},
        {"640", 640},
        {" \t\n 480x", 480},
        {"+800", 800},
        {"-12abc", -12},
        {"-", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", -2147483647 - 1},
        {"99999999999999999999999", 2147483647},
        {"-99999999999999999999999", -2147483647 - 1},
    };
    // Unlike leadingUnsigned, this skips newlines and takes one sign. "+-5" and "- 5" give 0, and
    // both ends clamp to int's range.
    for (const auto& c : cases) EXPECT_EQ(leadingInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(SortedInsertPosition, PlacesWithoutRegardToCaseAfterEqualEntries) {
    const std::vector<std::string> items = {"alpha", "Bravo", "charlie", "Charlie", "delta"};
    struct Case {
        const char* text;
        int expected;
    };
    // The index after the last entry that compares equal or less: "CHARLIE" goes after both
    // charlie entries at 4, and "zulu" goes at the end, 5.
    const Case cases[] = {
        {"Aardvark", 0}, {"ALPHA", 1},    {"b", 1},     {"bravo", 2},
        {"CHARLIE", 4},  {"charlie2", 4}, {"Delta", 5}, {"zulu", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sortedInsertPosition(items, c.text), c.expected);
    }
    EXPECT_EQ(sortedInsertPosition({}, "x"), 0);
    EXPECT_EQ(compareNoCase("Theme", "tHEME"), 0);
    // "theme" is a prefix of "Theme1", so it sorts first.
    EXPECT_LT(compareNoCase("theme", "Theme1"), 0);
}

}  // namespace
}  // namespace vnk::base
