/*
 * Checks three small runtime helpers: the shared random sequence and a fresh generator's, reading
 * a leading unsigned number from text, and finding where a string goes in a list sorted without
 * regard to case.
 */
#include "platform/dialog.h"
#include "platform/list_order.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <limits>

namespace vnk::platform {
namespace {

// ctest starts each test in a process of its own, so this is the first use.
TEST(RuntimeRand, StartsWithTheClassicRuntimesValues) {
    // The shared runtimeRand() and a newly made RuntimeRandom must both start with these same five
    // values.
    const int expected[] = {41, 18467, 6334, 26500, 19169};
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
    // Over 100000 draws every value is non-negative and the largest is exactly 0x7FFF, so the
    // output reaches the top of fifteen bits and never goes past it.
    EXPECT_EQ(highest, 0x7FFF);
}

TEST(LeadingUnsigned, ReadsTheLeadingNumberAndSaturates) {
    struct Case {
        const char* text;
        unsigned expected;
    };
    const unsigned max = std::numeric_limits<unsigned>::max();
    // Leading spaces and tabs are skipped and reading stops at the first non-digit; any value
    // above the unsigned maximum, even 4294967296, one past it, comes back as that maximum.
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(leadingUnsigned(c.text), c.expected);
    }
}

TEST(SortedInsertPosition, PlacesWithoutRegardToCaseAfterEqualEntries) {
    const std::vector<std::string> items = {"alpha", "Bravo", "charlie", "Charlie", "delta"};
    struct Case {
        const char* text;
        int expected;
    };
    // CHARLIE equals both charlie and Charlie and goes after the two, at 4; b goes before Bravo
    // because a shorter prefix sorts first, so it lands at 1.
    const Case cases[] = {
        {"Aardvark", 0}, {"ALPHA", 1}, {"b", 1}, {"bravo", 2},
        {"CHARLIE", 4}, {"charlie2", 4}, {"Delta", 5}, {"zulu", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sortedInsertPosition(items, c.text), c.expected);
    }
    EXPECT_EQ(sortedInsertPosition({}, "x"), 0);
    EXPECT_EQ(compareNoCase("Theme", "tHEME"), 0);
    EXPECT_LT(compareNoCase("theme", "Theme1"), 0);
}

}  // namespace
}  // namespace vnk::platform
