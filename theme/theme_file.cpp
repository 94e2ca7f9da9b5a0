/*
 * Turns a ThemeFileRecord into a fixed-size byte image and back, and reads and writes that image
 * on disk. The image holds the ten name fields end to end from offset zero, kNameFieldWidth bytes
 * each in nameFields order, then 16-bit little-endian numbers, a one-byte flag and the description
 * at their named offsets; encodeRecord and decodeRecord share this layout, so decoding an encoded
 * record gives it back. readThemeBytes supplies at most kThemeFileSize bytes to readThemeFile and
 * readDescription. writeThemeFile encodes into a temporary file beside the target and renames it
 * into place only once every byte is written and synced.
 */
#include "theme/theme_file.h"

#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vnk::theme {

// In the same order as nameFields, so index i names the field stored at i * kNameFieldWidth.
const std::array<std::string_view, kNameFieldCount> kNameFieldNames = {
    "themeFile",      "background",      "gameWindow", "blocks", "music", "placeBlockSound", "linesSound",
    "fourLinesSound", "changeLevelSound", "gameOverSound",
};

namespace {

// Low byte first: 0x1234 is stored as 0x34 then 0x12, and getU16 reads it back the same way.
void putU16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t getU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// Copies the whole width, including any bytes after a terminator, and adds no terminator of its
// own.
void putText(std::uint8_t* at, const char* field, std::size_t width) {
    std::memcpy(at, field, width);
}

void getText(const std::uint8_t* at, char* field, std::size_t width) {
    std::memcpy(field, at, width);
}

// Loops because write may store fewer bytes than asked; an interrupted call is retried and any
// other error ends with false.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

// A record later read into with readThemeFile keeps these values wherever a short file stops.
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

// Returns pointers into r itself, so writing through them changes the record.
std::array<char*, kNameFieldCount> nameFields(ThemeFileRecord& r) {
    return {r.themeFile,       r.background, r.gameWindow,     r.blocks,           r.music,
            r.placeBlockSound, r.linesSound, r.fourLinesSound, r.changeLevelSound, r.gameOverSound};
}

std::array<const char*, kNameFieldCount> nameFields(const ThemeFileRecord& r) {
    return {r.themeFile,       r.background, r.gameWindow,     r.blocks,           r.music,
            r.placeBlockSound, r.linesSound, r.fourLinesSound, r.changeLevelSound, r.gameOverSound};
}

// Stops at the first zero byte or, when none lies within width, takes all width bytes, so a name
// that fills its field exactly still reads whole.
std::string fieldText(const char* field, std::size_t width) {
    const char* end = static_cast<const char*>(std::memchr(field, 0, width));
    return std::string(field, end ? static_cast<std::size_t>(end - field) : width);
}

// Always keeps at least one zero byte: with width 4, "abcdef" is stored as "abc" and a terminator,
// and the rest of the field is zeroed.
void setFieldText(char* field, std::size_t width, std::string_view text) {
    if (width == 0) return;
    const std::size_t count = std::min(text.size(), width - 1);
    std::memcpy(field, text.data(), count);
    std::memset(field + count, 0, width - count);
}

// Refuses a name that does not fit instead of cutting it; a name exactly width long fills the
// field with no terminator.
bool setNameFieldText(char* field, std::size_t width, std::string_view name) {
    if (name.size() > width) return false;
    std::memcpy(field, name.data(), name.size());
    std::memset(field + name.size(), 0, width - name.size());
    return true;
}

ThemeFileBytes encodeRecord(const ThemeFileRecord& record) {
    // Zero-initialised, so every byte that no field covers is written as zero.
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
    putText(bytes.data() + kDescriptionOffset, record.description, kDescriptionWidth);
    return bytes;
}

void decodeRecord(const std::uint8_t* bytes, std::size_t count, ThemeFileRecord& record) {
    // Overlay the given bytes on the record's own image, so a short file
    // changes exactly the bytes it covers, even half a number.
    ThemeFileBytes image = encodeRecord(record);
    // Bytes beyond kThemeFileSize are ignored; with count zero every field is written and read
    // back over the same widths, leaving the record as it was.
    std::memcpy(image.data(), bytes, std::min(count, kThemeFileSize));
    const auto names = nameFields(record);
    for (std::size_t i = 0; i < kNameFieldCount; ++i) {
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
    // The path as written first: a launcher lists thousands of theme files by
    // the names on disk, and a look-up before each open would cost as much as
    // the open itself. Only a name that is not there as written is resolved.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Only a missing name or path part goes to resolveExisting; any other open failure, such as a
    // refused permission, returns nullopt at once.
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        const std::optional<std::string> resolved = platform::resolveExisting(path);
        if (!resolved) return std::nullopt;
        fd = ::open(resolved->c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) return std::nullopt;
    std::string bytes(kThemeFileSize, '\0');
    std::size_t got = 0;
    // Never reads past kThemeFileSize, so whatever follows the record in a longer file is left
    // unread.
    while (got < kThemeFileSize) {
        const ssize_t n = ::read(fd, bytes.data() + got, kThemeFileSize - got);
        if (n < 0 && errno == EINTR) continue;
        // A folder of that name is no theme file; the read says so without a look of its own.
        if (n < 0 && errno == EISDIR) {
            ::close(fd);
            return std::nullopt;
        }
        if (n <= 0) break;  // end of file, or an error: what was read counts
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // The result is as long as what was read, possibly empty, and callers pass that length on to
    // decodeRecord or descriptionOf.
    bytes.resize(got);
    return bytes;
}

// Fails only when the file cannot be opened or is a folder; a short or empty file still succeeds
// and changes only the bytes it covers.
bool readThemeFile(const std::string& path, ThemeFileRecord& record) {
    const std::optional<std::string> bytes = readThemeBytes(path);
    if (!bytes) return false;
    decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), record);
    return true;
}

bool writeThemeFile(const std::string& path, const ThemeFileRecord& record) {
    const std::optional<std::string> target = platform::resolveForCreate(path);
    if (!target) return false;
    // The temporary file lies in the same folder, so the rename cannot cross file systems.
    std::string pattern = platform::joinPath(platform::parentFolder(*target), ".theme-XXXXXX");
    // mkstemp overwrites the trailing XXXXXX in place, so it needs a writable, zero-terminated
    // copy of the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    const ThemeFileBytes bytes = encodeRecord(record);
    // Syncing before the rename means the target name never points at a file whose bytes are not
    // yet on disk.
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Keep the permissions a plainly created file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // Each call is evaluated before ok, so fchmod and close still run after an earlier failure and
    // the descriptor is always closed.
    ok = ::fchmod(fd, 0666 & ~mask) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // rename replaces an existing target in one step, so readers see either the old file or the
    // whole new one.
    if (ok) ok = ::rename(name.data(), target->c_str()) == 0;
    // After a failure the temporary file is removed; after a successful rename its name no longer
    // exists.
    if (!ok) ::unlink(name.data());
    return ok;
}

std::string descriptionOf(const std::uint8_t* bytes, std::size_t count) {
    ThemeFileBytes image{};
    // Copying into a zeroed image means input too short to reach the description gives an empty
    // string.
    std::memcpy(image.data(), bytes, std::min(count, kThemeFileSize));
    return fieldText(reinterpret_cast<const char*>(image.data() + kDescriptionOffset), kDescriptionWidth);
}

std::optional<std::string> readDescription(const std::string& path) {
    const std::optional<std::string> bytes = readThemeBytes(path);
    if (!bytes) return std::nullopt;
    return descriptionOf(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
}

}  // namespace vnk::theme
