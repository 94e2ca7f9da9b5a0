/*
 * Checks that pattern text becomes ProTracker module bytes. parseTune reads a title, a speed,
 * four-channel pattern rows and an order, reporting faults in `error`. writeModule lays the tune
 * out, and the result is checked at fixed offsets.
 */
#include "tools/samplegen/mod_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace vnk::samplegen {
namespace {

// 20 title bytes plus 31 sample records of 30 bytes end at 950. The song length and one more byte
// follow, so the order table starts at 952. Patterns follow the M.K. tag at 1080.
constexpr std::size_t kOrderAt = 952;
constexpr std::size_t kPatternsAt = 1084;

TEST(ModWriter, PatternTextBecomesAProTrackerModule) {
    std::string error;
    const auto tune = parseTune(
        "title Test Tune  # a comment\nspeed 5\npattern\n"
        "C-1 1 | B-3 4 | ... | ===\n"
        "... | A#2 2 | ... | ...  # A#2 is a note\n"
        "pattern\nE-2 3 | ... | ... | ...\n"
        "order 1 0 1\n",
        error);
    ASSERT_TRUE(tune) << error;
    const std::vector<std::uint8_t> mod = writeModule(*tune);
    EXPECT_EQ(std::string(mod.begin(), mod.begin() + 9), "Test Tune");
    // Byte 45 is the first sample's volume: 20 title bytes, then 22 name, 2 length and 1 finetune
    // bytes.
    EXPECT_EQ(mod[20 + 22 + 3], 34);  // the lead's volume
    EXPECT_EQ(mod[950], 3);
    EXPECT_EQ(mod[951], 127);
    EXPECT_EQ((std::vector<std::uint8_t>(mod.begin() + kOrderAt, mod.begin() + kOrderAt + 4)),
              (std::vector<std::uint8_t>{1, 0, 1, 0}));
    EXPECT_EQ(std::string(mod.begin() + 1080, mod.begin() + 1084), "M.K.");

    const auto cell = [&](int pattern, int row, int channel) {
        // A pattern is 64 rows of four 4-byte cells, 1024 bytes.
        const std::size_t at = kPatternsAt + static_cast<std::size_t>(pattern * 1024 + row * 16 + channel * 4);
        return std::vector<std::uint8_t>(mod.begin() + static_cast<long>(at), mod.begin() + static_cast<long>(at) + 4);
    };
    // The first two bytes hold the instrument's high nibble and a 12-bit period, so 856 is 0x358.
    // The third byte holds the instrument's low nibble and an effect, so instrument 1 gives 0x10.
    EXPECT_EQ(cell(0, 0, 0), (std::vector<std::uint8_t>{0x03, 0x58, 0x10, 0x00}));  // C-1 (856), lead
    EXPECT_EQ(cell(0, 0, 1), (std::vector<std::uint8_t>{0x00, 0x71, 0x40, 0x00}));  // B-3 (113), hat
    EXPECT_EQ(cell(0, 0, 3), (std::vector<std::uint8_t>{0x00, 0x00, 0x0C, 0x00}));  // silenced
    EXPECT_EQ(cell(0, 0, 2), (std::vector<std::uint8_t>{0x00, 0x00, 0x0F, 0x05}));  // so the speed goes here
    EXPECT_EQ(cell(0, 1, 1), (std::vector<std::uint8_t>{0x00, 0xF0, 0x20, 0x00}));  // A#2 (240), bass
    EXPECT_EQ(cell(0, 1, 3), (std::vector<std::uint8_t>{0x00, 0x00, 0x0D, 0x00}));  // break after row 2
    EXPECT_EQ(cell(1, 0, 0), (std::vector<std::uint8_t>{0x01, 0x53, 0x30, 0x00}));  // E-2 (339), pad
    EXPECT_EQ(cell(1, 0, 3), (std::vector<std::uint8_t>{0x00, 0x00, 0x0F, 0x05}));  // speed 5
    EXPECT_EQ(cell(1, 0, 2), (std::vector<std::uint8_t>{0x00, 0x00, 0x0D, 0x00}));  // and the break
    EXPECT_EQ(mod.size(), kPatternsAt + 2 * 1024 + 512 * 3 + 1202);
}

TEST(ModWriter, TextsThatAreNotATune) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"C-1 1 | ... | ... | ...\n", "line 1: a row before the first pattern"},
        {"pattern\nC-1 5 | ... | ... | ...\norder 0\n",
         "line 2: a row is four cells: a note and an instrument 1 to 4, "
         "\"...\" or \"===\""},
        {"pattern\nH-1 1 | ... | ... | ...\norder 0\n",
         "line 2: a row is four cells: a note and an instrument 1 to 4, "
         "\"...\" or \"===\""},
        {"pattern\n... | ...\norder 0\n", "line 2: a row is four cells"},
        {"speed 40\n", "line 1: speed 1 to 31"},
        {"pattern\n... | ... | ... | ...\n", "a tune needs a pattern and an order of 1 to 128 entries"},
        {"pattern\n... | ... | ... | ...\norder 0 1\n", "order names a pattern that is not there"},
    };
    // Each text must fail with exactly this message.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseTune(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace vnk::samplegen
