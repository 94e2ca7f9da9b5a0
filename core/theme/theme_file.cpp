/*
 * Converts between ThemeFileRecord and its 1066-byte little-endian file image, and reads and
 * writes theme files through that image. encodeRecord lays out the ten 80-byte name fields from
 * offset 0 to 799, then the numbers, then the description. decodeRecord encodes the record it is
 * given first, so the bytes a file does not cover keep their old values. The field-text helpers
 * read a field only up to its width, and set it with or without a terminating zero.
 */
#include "core/theme/theme_file.h"

#include "base/file_io.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vnk::theme {

const std::array<std::string_view, kNameFieldCount> kNameFieldNames = {
    "themeFile",      "background",      "gameWindow", "blocks", "music", "placeBlockSound", "linesSound",
    "fourLinesSound", "changeLevelSound", "gameOverSound",
};

namespace {

// Low byte first: 0xFFE0 is stored as 0xE0 then 0xFF.
void putU16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t getU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// Copies the whole width with no regard to zeros, so bytes after a field's first zero are kept as
// they are.
void putText(std::uint8_t* at, const char* field, std::size_t width) {
    std::memcpy(at, field, width);
}

void getText(const std::uint8_t* at, char* field, std::size_t width) {
    std::memcpy(field, at, width);
}

}  // namespace

ThemeFileRecord emptyRecord() {
    ThemeFileRecord record;
    record.musicVolume = 10;
    record.soundVolume = 64;
    record.windowTransparency = 128;
    record.fontColor = 0xFFE0;
    record.fontShadowColor = 0;
    record.useFontShadow = 1;
    return record;
}

std::array<char*, kNameFieldCount> nameFields(ThemeFileRecord& r) {
    return {r.themeFile,       r.background, r.gameWindow,     r.blocks,           r.music,
            r.placeBlockSound, r.linesSound, r.fourLinesSound, r.changeLevelSound, r.gameOverSound};
}

std::array<const char*, kNameFieldCount> nameFields(const ThemeFileRecord& r) {
    return {r.themeFile,       r.background, r.gameWindow,     r.blocks,           r.music,
            r.placeBlockSound, r.linesSound, r.fourLinesSound, r.changeLevelSound, r.gameOverSound};
}

std::string fieldText(const char* field, std::size_t width) {
    // The text stops at the first zero. With no zero in the field, the whole width is text: a
    // field of 80 letters gives 80 characters.
    const char* end = static_cast<const char*>(std::memchr(field, 0, width));
    return std::string(field, end ? static_cast<std::size_t>(end - field) : width);
}

void setFieldText(char* field, std::size_t width, std::string_view text) {
    // A zero width has no room even for the zero, so nothing is written.
    if (width == 0) return;
    // At least one zero always ends the field: with width 80, a 100-character text keeps 79 bytes
    // and byte 79 becomes zero.
    const std::size_t count = std::min(text.size(), width - 1);
    std::memcpy(field, text.data(), count);
    std::memset(field + count, 0, width - count);
}

bool setNameFieldText(char* field, std::size_t width, std::string_view name) {
    if (name.size() > width) return false;
    std::memcpy(field, name.data(), name.size());
    // A name exactly as wide as the field zero-fills nothing, so the field has no terminating
    // zero.
    std::memset(field + name.size(), 0, width - name.size());
    return true;
}

ThemeFileBytes encodeRecord(const ThemeFileRecord& record) {
    // Starts zeroed, though every byte of the image is then written by the steps below.
    ThemeFileBytes bytes{};
    const auto names = nameFields(record);
    for (std::size_t i = 0; i < kNameFieldCount; ++i) {
        putText(bytes.data() + i * kNameFieldWidth, names[i], kNameFieldWidth);
    }
    putU16(bytes.data() + kMusicVolumeOffset, record.musicVolume);
    putU16(bytes.data() + kSoundVolumeOffset, record.soundVolume);
    putU16(bytes.data() + kWindowTransparencyOffset, record.windowTransparency);
    putU16(bytes.data() + kFontColorOffset, record.fontColor);
    putU16(bytes.data() + kFontShadowColorOffset, record.fontShadowColor);
    bytes[kUseFontShadowOffset] = record.useFontShadow;
    // The description fills offsets 811 to 1065, the end of the image.
    putText(bytes.data() + kDescriptionOffset, record.description, kDescriptionWidth);
    return bytes;
}

void decodeRecord(const std::uint8_t* bytes, std::size_t count, ThemeFileRecord& record) {
    // Overlay the given bytes on the record's own image, so a short file
    // changes exactly the bytes it covers, even half a number.
    ThemeFileBytes image = encodeRecord(record);
    // For example, with count 801 and an old musicVolume of 10, byte 800 comes from the file and
    // byte 801 keeps 0x00, the record's old high byte.
    std::memcpy(image.data(), bytes, std::min(count, kThemeFileSize));
    const auto names = nameFields(record);
    for (std::size_t i = 0; i < kNameFieldCount; ++i) {
        // Writes through the pointers from nameFields straight into the record's arrays.
        getText(image.data() + i * kNameFieldWidth, names[i], kNameFieldWidth);
    }
    record.musicVolume = getU16(image.data() + kMusicVolumeOffset);
    record.soundVolume = getU16(image.data() + kSoundVolumeOffset);
    record.windowTransparency = getU16(image.data() + kWindowTransparencyOffset);
    record.fontColor = getU16(image.data() + kFontColorOffset);
    record.fontShadowColor = getU16(image.data() + kFontShadowColorOffset);
    record.useFontShadow = image[kUseFontShadowOffset];
    getText(image.data() + kDescriptionOffset, record.description, kDescriptionWidth);
}

std::optional<std::string> readThemeBytes(const std::string& path) {
    // What lies past the record is ignored, so no more than the record is read.
    base::FileContents file = base::readFileBytes(path, kThemeFileSize);
    if (!file.ok()) return std::nullopt;
    return std::move(file.bytes);
}

bool readThemeFile(const std::string& path, ThemeFileRecord& record) {
    const std::optional<std::string> bytes = readThemeBytes(path);
    // When the file cannot be read, the record is left untouched.
    if (!bytes) return false;
    decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), record);
    return true;
}

bool writeThemeFile(const std::string& path, const ThemeFileRecord& record) {
    const ThemeFileBytes bytes = encodeRecord(record);
    return base::replaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string descriptionOf(const std::uint8_t* bytes, std::size_t count) {
    ThemeFileBytes image{};
    // The copy is clipped at 1066 bytes. The image starts zeroed, so a file shorter than 812 bytes
    // gives an empty description.
    std::memcpy(image.data(), bytes, std::min(count, kThemeFileSize));
    return fieldText(reinterpret_cast<const char*>(image.data() + kDescriptionOffset), kDescriptionWidth);
}

std::optional<std::string> readDescription(const std::string& path) {
    // Straight into a record on the stack: the launcher reads thousands of
    // these while it opens.
    ThemeFileBytes image;
    const base::FileRead read = base::readFileStart(path, image.data(), image.size());
    if (!read.ok()) return std::nullopt;
    // Only read.size bytes go on to descriptionOf, which copies them into a zeroed image of its
    // own. The unfilled, uninitialised end of this buffer is therefore never read.
    return descriptionOf(image.data(), read.size);
}

}  // namespace vnk::theme
