#include "core/game/game_settings.h"

#include "base/file_io.h"
#include "core/game/falling_blocks.h"
#include "core/game/player_name.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace vnk::game {

namespace {
constexpr std::size_t kFileLimit = 4096;
}

GameSettings readGameSettings(const std::string& path) {
    GameSettings settings;
    const base::FileContents file = base::readFileBytes(path, kFileLimit);
    if (!file.ok()) return settings;
    std::string_view bytes = file.bytes;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, space);
        const std::string_view value = line.substr(space + 1);
        if (key == "start_level") {
            int level = 0;
            const auto [end2, error] = std::from_chars(value.data(), value.data() + value.size(), level);
            if (error == std::errc() && end2 == value.data() + value.size() && level >= 1 &&
                level <= FallingBlocks::kMaxStartLevel) {
                settings.startLevel = level;
            }
        } else if (key == "name" && value.size() <= kMaxNameLength &&
                   std::all_of(value.begin(), value.end(), isNameCharacter)) {
            settings.name = std::string(value);
        }
    }
    return settings;
}

bool writeGameSettings(const std::string& path, const GameSettings& settings) {
    const std::string text = "start_level " + std::to_string(settings.startLevel) + "\nname " + settings.name + "\n";
    return base::replaceFile(path, text);
}

}  // namespace vnk::game
