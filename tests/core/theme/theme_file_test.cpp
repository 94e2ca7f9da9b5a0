/*
 * Tests the fixed theme file layout. encodeRecord turns a ThemeFileRecord into a 1066-byte image:
 * 80-byte name fields up to offset 800, then little-endian numbers, then a 255-byte description
 * from offset 811. decodeRecord copies a prefix of an image over an existing record. readThemeFile
 * and writeThemeFile move whole images between records and disk. descriptionOf and readDescription
 * take only the description text, reading short input as zero-filled.
 */
#include "core/theme/theme_file.h"

#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace vnk::theme {
namespace {

using vnk::testing::readBytes;
using vnk::testing::TempFolder;
using vnk::testing::writeBytes;

// The record as an empty theme holds it.
ThemeFileRecord emptyThemeRecord() {
    // Name fields and description keep what a default-constructed record holds;
    // EmptyThemeNumbersAreTheKnownBytes checks the whole record against emptyRecord() byte for
    // byte.
    ThemeFileRecord r;
    r.musicVolume = 10;
    r.soundVolume = 64;
    r.windowTransparency = 128;
    r.fontColor = 0xFFE0;
    r.fontShadowColor = 0;
    r.useFontShadow = 1;
    return r;
}

// Every field distinct from the empty theme, with odd bytes in the numbers.
ThemeFileRecord fullRecord() {
    ThemeFileRecord r;
    const auto fields = nameFields(r);
    for (std::size_t i = 0; i < kNameFieldCount; ++i) {
        // Each name field is written through the pointers nameFields returns; "FILE0.RAW" is 9
        // characters, so the layout test expects the other 71 bytes of its 80 to be zero.
        setFieldText(fields[i], kNameFieldWidth, "FILE" + std::to_string(i) + ".RAW");
    }
    // High and low bytes differ in each value so a byte-order mistake shows: 0x1234 must appear as
    // 34 12.
    r.musicVolume = 0x1234;
    r.soundVolume = 0xA55A;
    r.windowTransparency = 0x00FF;
    r.fontColor = 0x841F;
    r.fontShadowColor = 0xFFFF;
    // Zero here against 1 in the empty theme, so the one-byte field also differs.
    r.useFontShadow = 0;
    setFieldText(r.description, "First line\r\nsecond line");
    return r;
}

// Records count as the same when their whole encoded images match.
void expectSameRecord(const ThemeFileRecord& a, const ThemeFileRecord& b) {
    EXPECT_EQ(encodeRecord(a), encodeRecord(b));
}

TEST(ThemeFileLayout, FieldsSitAtTheirOffsetsLittleEndian) {
    const ThemeFileBytes bytes = encodeRecord(fullRecord());
    // 1066 = 800 name bytes + 11 number bytes + 255 description bytes.
    ASSERT_EQ(bytes.size(), 1066u);
    for (std::size_t i = 0; i < kNameFieldCount; ++i) {
        const std::string expected = "FILE" + std::to_string(i) + ".RAW";
        // Read as a C string from the field start, so the comparison stops at the first zero.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 80 * i)), expected) << i;
        // The rest of the field is zero.
        for (std::size_t k = expected.size(); k < 80; ++k) ASSERT_EQ(bytes[80 * i + k], 0) << i << " " << k;
    }
    // Five 16-bit values low byte first, offsets 800 to 809, then the single useFontShadow byte at
    // 810.
    const std::uint8_t numbers[] = {0x34, 0x12, 0x5A, 0xA5, 0xFF, 0x00, 0x1F, 0x84, 0xFF, 0xFF, 0x00};
    EXPECT_EQ(0, std::memcmp(bytes.data() + 800, numbers, sizeof numbers));
    // 24 bytes takes in the literal's terminating zero, so the description must end right after
    // "line".
    EXPECT_EQ(0, std::memcmp(bytes.data() + 811, "First line\r\nsecond line", 24));
}

TEST(ThemeFileLayout, EmptyThemeNumbersAreTheKnownBytes) {
    const ThemeFileBytes bytes = encodeRecord(emptyRecord());
    EXPECT_EQ(bytes, encodeRecord(emptyThemeRecord()));
    // 10 is 0A 00, 64 is 40 00, 128 is 80 00, 0xFFE0 is E0 FF, then the zero shadow colour and the
    // shadow flag 1.
    const std::uint8_t expected[] = {0x0A, 0x00, 0x40, 0x00, 0x80, 0x00, 0xE0, 0xFF, 0x00, 0x00, 0x01};
    EXPECT_EQ(0, std::memcmp(bytes.data() + 800, expected, sizeof expected));
}

TEST(ThemeFileLayout, DecodeOfEncodeGivesTheRecordBack) {
    // Starting from the empty theme shows that a full-length decode overwrites every field.
    ThemeFileRecord decoded = emptyThemeRecord();
    const ThemeFileBytes bytes = encodeRecord(fullRecord());
    decodeRecord(bytes.data(), bytes.size(), decoded);
    expectSameRecord(decoded, fullRecord());
    EXPECT_EQ(fieldText(decoded.description), "First line\r\nsecond line");
}

// A short file covers a prefix of the record; the rest keeps what the record held.
TEST(ThemeFileLayout, ShortInputReplacesOnlyTheBytesItCovers) {
    const ThemeFileBytes full = encodeRecord(fullRecord());
    const ThemeFileBytes empty = encodeRecord(emptyThemeRecord());
    // Counts sit at field edges: 79 and 80 around the end of the first name field, 801 inside the
    // music volume, 810 and 811 around the shadow byte and the description start, 1065 one byte
    // short.
    for (std::size_t count : {0u, 1u, 79u, 80u, 801u, 810u, 811u, 900u, 1065u}) {
        ThemeFileRecord record = emptyThemeRecord();
        decodeRecord(full.data(), count, record);
        const ThemeFileBytes got = encodeRecord(record);
        for (std::size_t i = 0; i < kThemeFileSize; ++i) {
            // Text after a field's zero is not compared: the record keeps whole fields.
            ASSERT_EQ(got[i], i < count ? full[i] : empty[i]) << "count " << count << " byte " << i;
        }
    }
    // 801 bytes: the music volume's low byte from the file, its high byte from the empty theme.
    ThemeFileRecord record = emptyThemeRecord();
    // 801 bytes reach offset 800 only: the low byte 0x34 comes from the file and the high byte
    // 0x00 from the empty theme's 0x000A, giving 0x0034.
    decodeRecord(full.data(), 801, record);
    EXPECT_EQ(record.musicVolume, 0x0034);
    EXPECT_EQ(record.soundVolume, 64);
}

TEST(ThemeFileText, FieldWithoutZeroIsReadToItsWidthOnly) {
    ThemeFileRecord record;
    std::memset(record.background, 'B', sizeof record.background);
    // Filling the next field too shows that reading background stops at its own 80 bytes instead
    // of running into the 'G' bytes.
    std::memset(record.gameWindow, 'G', sizeof record.gameWindow);
    std::memset(record.description, 'd', sizeof record.description);
    EXPECT_EQ(fieldText(record.background), std::string(80, 'B'));
    EXPECT_EQ(fieldText(record.description), std::string(255, 'd'));
}

TEST(ThemeFileText, SetFieldTextCutsAndZeroFills) {
    char field[8];
    std::memset(field, 'x', sizeof field);
    // The width comes from the array, here 8: "abc" and then five zero bytes.
    setFieldText(field, "abc");
    EXPECT_EQ(0, std::memcmp(field, "abc\0\0\0\0\0", 8));
    // Ten characters are cut to 7 so the last byte stays zero, and fieldText then reads back
    // exactly those 7.
    setFieldText(field, "0123456789");
    EXPECT_EQ(0, std::memcmp(field, "0123456\0", 8));
    EXPECT_EQ(fieldText(field), "0123456");
}

TEST(ThemeFileText, DescriptionOfThe250CharacterLimitEndsAt1061) {
    ThemeFileRecord record = emptyThemeRecord();
    // 250 characters fill offsets 811 to 1060, so 1061 is the first zero.
    setFieldText(record.description, std::string(250, 'q'));
    const ThemeFileBytes bytes = encodeRecord(record);
    EXPECT_EQ(bytes[811], 'q');
    EXPECT_EQ(bytes[1060], 'q');
    EXPECT_EQ(bytes[1061], 0);
}

class ThemeFileOnDisk : public ::testing::Test {
protected:
    // One test lists the current directory and expects only what it made, so each test needs this
    // folder to start empty.
    TempFolder folder;
};

TEST_F(ThemeFileOnDisk, WriteGives1066BytesAndReadsBack) {
    // An older, longer file is replaced whole.
    writeBytes("Alpine.the", std::vector<std::uint8_t>(3000, 0xEE));
    ASSERT_TRUE(writeThemeFile("Alpine.the", fullRecord()));
    const std::vector<std::uint8_t> bytes = readBytes("Alpine.the");
    ASSERT_EQ(bytes.size(), 1066u);
    const ThemeFileBytes expected = encodeRecord(fullRecord());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected.begin()));

    // Reading into a record that differs from fullRecord shows that the read replaces every field.
    ThemeFileRecord back = emptyThemeRecord();
    ASSERT_TRUE(readThemeFile("Alpine.the", back));
    expectSameRecord(back, fullRecord());
}

TEST_F(ThemeFileOnDisk, NamesResolveWithoutRegardToCase) {
    std::filesystem::create_directories("Themes/Alpine");
    // The folders exist as "Themes/Alpine"; the lower-case path must find them, while the new file
    // takes the spelling given.
    ASSERT_TRUE(writeThemeFile("themes/alpine/ALPINE.THE", fullRecord()));
    // The write went to the folder on disk, under the one spelling given.
    EXPECT_TRUE(std::filesystem::exists("Themes/Alpine/ALPINE.THE"));
    ThemeFileRecord back;
    // A third spelling of the same path must find the file just written.
    EXPECT_TRUE(readThemeFile("THEMES/ALPINE/alpine.the", back));
    expectSameRecord(back, fullRecord());
}

TEST_F(ThemeFileOnDisk, LongFileIsReadToItsFirst1066Bytes) {
    ThemeFileBytes image = encodeRecord(fullRecord());
    std::vector<std::uint8_t> bytes(image.begin(), image.end());
    // 3934 bytes of 0x41 past the image must be ignored.
    bytes.resize(5000, 0x41);
    writeBytes("long.the", bytes);
    ThemeFileRecord back = emptyThemeRecord();
    ASSERT_TRUE(readThemeFile("long.the", back));
    expectSameRecord(back, fullRecord());
}

TEST_F(ThemeFileOnDisk, UnreadableInputsFailAndLeaveTheRecord) {
    std::filesystem::create_directories("folder.the");
    // A missing file, a directory, an empty path and a missing parent folder: each must fail,
    // leave the record as it was and give no description.
    for (const char* path : {"missing.the", "folder.the", "", "nowhere/x.the"}) {
        ThemeFileRecord record = fullRecord();
        EXPECT_FALSE(readThemeFile(path, record)) << path;
        expectSameRecord(record, fullRecord());
        EXPECT_FALSE(readDescription(path).has_value()) << path;
    }
}

TEST_F(ThemeFileOnDisk, FailedWriteKeepsTheOldFileAndLeavesNoLitter) {
    // A folder where the file should be: the rename over it fails.
    std::filesystem::create_directories("Blocked.the");
    EXPECT_FALSE(writeThemeFile("Blocked.the", fullRecord()));
    // A missing parent folder makes the write fail before any rename.
    EXPECT_FALSE(writeThemeFile("no-such-folder/x.the", fullRecord()));
    int entries = 0;
    // After both failures only the blocking folder may remain, so neither write leaves a temporary
    // file behind.
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        ++entries;
        EXPECT_EQ(entry.path().filename(), "Blocked.the");
    }
    EXPECT_EQ(entries, 1);
}

TEST(ThemeDescription, TakenFromOffset811OfWhatIsThere) {
    ThemeFileRecord record = fullRecord();
    const ThemeFileBytes bytes = encodeRecord(record);
    EXPECT_EQ(descriptionOf(bytes.data(), bytes.size()), "First line\r\nsecond line");
    // Short inputs read as zero-filled.
    EXPECT_EQ(descriptionOf(bytes.data(), 811), "");
    // 816 bytes cover 5 description bytes, "First".
    EXPECT_EQ(descriptionOf(bytes.data(), 816), "First");
    EXPECT_EQ(descriptionOf(bytes.data(), 0), "");
    // No zero in the field: the full 255 bytes, nothing past the record.
    std::vector<std::uint8_t> noZero(1100, 'z');
    // 1100 bytes with no zero: the result stops at the 255-byte field width and never reads past
    // offset 1065.
    EXPECT_EQ(descriptionOf(noZero.data(), noZero.size()), std::string(255, 'z'));
}

TEST_F(ThemeFileOnDisk, ReadDescriptionOfShortFile) {
    ThemeFileBytes image = encodeRecord(fullRecord());
    // 821 = 811 + 10 bytes, exactly "First line".
    writeBytes("short.the", std::vector<std::uint8_t>(image.begin(), image.begin() + 821));
    EXPECT_EQ(readDescription("short.the"), "First line");
    writeBytes("empty.the", {});
    // An empty file still gives a description, the empty string, instead of no value.
    EXPECT_EQ(readDescription("empty.the"), "");
}

}  // namespace
}  // namespace vnk::theme
