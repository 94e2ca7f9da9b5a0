#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vnk::theme {

// The stored settings of a theme: the .the file is this record byte for byte,
// 1066 bytes, little-endian, no gaps. Text fields end at their first zero;
// a field without one holds text of its full width.
struct ThemeFileRecord {
    char themeFile[80] = {};
    char background[80] = {};
    char gameWindow[80] = {};
    char blocks[80] = {};
    char music[80] = {};
    char placeBlockSound[80] = {};
    char linesSound[80] = {};
    char fourLinesSound[80] = {};
    char changeLevelSound[80] = {};
    char gameOverSound[80] = {};
    std::uint16_t musicVolume = 0;
    std::uint16_t soundVolume = 0;
    std::uint16_t windowTransparency = 0;
    std::uint16_t fontColor = 0;
    std::uint16_t fontShadowColor = 0;
    std::uint8_t useFontShadow = 0;
    char description[255] = {};
};

inline constexpr std::size_t kThemeFileSize = 1066;
inline constexpr std::size_t kNameFieldCount = 10;
inline constexpr std::size_t kNameFieldWidth = 80;
inline constexpr std::size_t kDescriptionWidth = 255;
// Where the music and the five sounds stand among the name fields (the
// pictures' are in picture_kinds.h): the music, then the sounds in the order
// of the Sound menu.
inline constexpr std::size_t kMusicField = 4;
inline constexpr std::size_t kFirstSoundField = 5;
inline constexpr std::size_t kSoundCount = 5;

// Byte offsets of the fields that are not names.
inline constexpr std::size_t kMusicVolumeOffset = 800;
inline constexpr std::size_t kSoundVolumeOffset = 802;
inline constexpr std::size_t kWindowTransparencyOffset = 804;
inline constexpr std::size_t kFontColorOffset = 806;
inline constexpr std::size_t kFontShadowColorOffset = 808;
inline constexpr std::size_t kUseFontShadowOffset = 810;
inline constexpr std::size_t kDescriptionOffset = 811;

using ThemeFileBytes = std::array<std::uint8_t, kThemeFileSize>;

// The record of an empty theme: no names, no description, the starting
// volumes 10 and 64, transparency 128, yellow font with a black shadow.
ThemeFileRecord emptyRecord();

// The ten name fields in record order (themeFile first, gameOverSound last).
std::array<char*, kNameFieldCount> nameFields(ThemeFileRecord& record);
std::array<const char*, kNameFieldCount> nameFields(const ThemeFileRecord& record);
// Their names as the record spells them, for tools that print records.
extern const std::array<std::string_view, kNameFieldCount> kNameFieldNames;

// The text of a field, never read past `width` bytes.
std::string fieldText(const char* field, std::size_t width);
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
    return fieldText(field, N);
}
// Stores text cut to width - 1 bytes, zero-filling the rest of the field.
void setFieldText(char* field, std::size_t width, std::string_view text);
template <std::size_t N>
void setFieldText(char (&field)[N], std::string_view text) {
    setFieldText(field, N, text);
}

// Stores a name of up to `width` bytes: one that fills the field exactly has
// no terminating zero, as readers read a field to its width. False, and the
// field unchanged, when the name does not fit.
bool setNameFieldText(char* field, std::size_t width, std::string_view name);

ThemeFileBytes encodeRecord(const ThemeFileRecord& record);
// The first `count` bytes (at most 1066) replace the record's bytes at the same
// offsets; the rest of the record keeps what it held, as a short file leaves it.
void decodeRecord(const std::uint8_t* bytes, std::size_t count, ThemeFileRecord& record);

// Up to the first 1066 bytes of a file (path resolved without regard to case);
// nothing when it cannot be opened.
std::optional<std::string> readThemeBytes(const std::string& path);
// Reads a theme file over `record` as decodeRecord does; false when it cannot be opened.
bool readThemeFile(const std::string& path, ThemeFileRecord& record);

// Writes the 1066 bytes to a temporary file beside `path` and renames it over
// `path`, so a failed write leaves the old file whole. False on any failure.
bool writeThemeFile(const std::string& path, const ThemeFileRecord& record);

// The description of a file's first bytes, the file zero-filled past `count`.
std::string descriptionOf(const std::uint8_t* bytes, std::size_t count);
// The description of a theme file; nothing when it cannot be opened.
std::optional<std::string> readDescription(const std::string& path);

}  // namespace vnk::theme
