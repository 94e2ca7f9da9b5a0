/*
 * Reads and writes the game's settings file, one "key value" pair a line, split at the first
 * space. readGameSettings starts from defaults and replaces a field only when its value passes
 * that key's check. Key bindings and timings are gathered into a separate Controls, which is
 * adopted only if every key value was recognised and problem() finds nothing; otherwise a notice
 * is set and the default controls stay. writeGameSettings writes the same keys back, with one line
 * for each bound key, and hands the whole text to base::replaceFile.
 */
#include "core/game/game_settings.h"

#include "base/file_io.h"
#include "core/game/falling_blocks.h"
#include "core/game/player_name.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace vnk::game {

namespace {
// The most bytes readGameSettings asks base::readFileBytes for.
constexpr std::size_t kFileLimit = 4096;
// Longer than any name a keyboard's key has.
constexpr std::size_t kMaxKeyName = 32;

// Parses the whole value as a decimal int. Anything left over fails: "12x" stops at 'x' and gives
// nothing. So do an empty value, leading spaces and out-of-range numbers, which from_chars reports
// as an error.
std::optional<int> wholeNumber(std::string_view value) {
    int n = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return n;
}

// Rejects empty names, names over kMaxKeyName bytes and names with an ASCII control byte, before
// the caller's knownKey check.
bool plausibleKeyName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxKeyName &&
           std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

}  // namespace

GameSettings readGameSettings(const std::string& path, const std::function<bool(std::string_view)>& knownKey) {
    GameSettings settings;
    const base::FileContents file = base::readFileBytes(path, kFileLimit);
    // An unreadable file leaves every default in place, the controls included.
    if (!file.ok()) return settings;
    Controls controls;
    // How many keys the file has given each bound action so far; 0 means the action still holds
    // its defaults.
    std::array<std::size_t, kBoundActions> keysRead{};
    // Only the first unrecognised key value is kept, for the notice.
    std::string unknownKey;
    std::string_view bytes = file.bytes;
    while (!bytes.empty()) {
        // find gives npos on a last line without '\n', so min turns it into the remaining size;
        // the next line then removes end + 1 bytes, or all that is left.
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t space = line.find(' ');
        // Lines without a space, empty lines included, are skipped.
        if (space == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, space);
        const std::string_view value = line.substr(space + 1);
        // Parsed once for every line; the keys that take text ignore it.
        const std::optional<int> number = wholeNumber(value);
        if (key == "start_level") {
            // Out-of-range values such as 0 leave the default level.
            if (number && *number >= 1 && *number <= FallingBlocks::kMaxStartLevel) settings.startLevel = *number;
        } else if (key == "name") {
            if (value.size() <= kMaxNameLength && std::all_of(value.begin(), value.end(), isNameCharacter)) {
                settings.name = std::string(value);
            }
        } else if (key == "repeat_delay" && number) {
            controls.repeatDelayMs = *number;
        } else if (key == "repeat_interval" && number) {
            controls.repeatIntervalMs = *number;
        } else if (key == "soft_drop_interval" && number) {
            controls.softDropIntervalMs = *number;
        } else if (key == "hold" && (value == "on" || value == "off")) {
            controls.hold = value == "on";
        } else {
            // Any other key is matched against the bound actions' setting names; a key that names
            // none is ignored.
            for (std::size_t i = 0; i < kBoundActions; ++i) {
                if (key != boundActions()[i].setting) continue;
                // The value goes through keyName first, and that result is what is checked and
                // stored.
                const std::string name = keyName(value);
                if (!plausibleKeyName(name) || (knownKey && !knownKey(name))) {
                    if (unknownKey.empty()) unknownKey = std::string(value);
                    break;
                }
                // The file's first key for an action replaces its defaults.
                if (keysRead[i] == 0) controls.keys[i].fill("");
                // Lines beyond Controls::kKeysPerAction for one action are dropped.
                if (keysRead[i] < Controls::kKeysPerAction) controls.keys[i][keysRead[i]++] = name;
                break;
            }
        }
    }
    // An unknown key takes precedence over problem()'s message, so the notice quotes the value as
    // the file wrote it.
    const std::string problem = unknownKey.empty() ? controls.problem() : "no key is named \"" + unknownKey + "\"";
    if (problem.empty()) {
        settings.controls = controls;
    } else {
        // Start level and name read from the file still apply; only the controls fall back.
        settings.notice = path + ": " + problem + "; the default keys are used";
    }
    return settings;
}

bool writeGameSettings(const std::string& path, const GameSettings& settings) {
    const Controls& c = settings.controls;
    // The name is written as stored; readGameSettings takes it back only if it is at most
    // kMaxNameLength name characters.
    std::string text = "start_level " + std::to_string(settings.startLevel) + "\nname " + settings.name + "\n";
    for (std::size_t i = 0; i < kBoundActions; ++i) {
        for (const std::string& key : c.keys[i]) {
            // Empty slots are skipped, so on reading, an action's keys refill from slot 0 in the
            // same order.
            if (!key.empty()) text += std::string(boundActions()[i].setting) + " " + key + "\n";
        }
    }
    text += "repeat_delay " + std::to_string(c.repeatDelayMs) + "\nrepeat_interval " +
            std::to_string(c.repeatIntervalMs) + "\nsoft_drop_interval " + std::to_string(c.softDropIntervalMs) +
            "\nhold " + (c.hold ? "on" : "off") + "\n";
    return base::replaceFile(path, text);
}

}  // namespace vnk::game
