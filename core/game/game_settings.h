#pragma once

#include "core/settings/game_folder.h"

#include <string>

namespace vnk::game {

// The game's own choices, kept across runs in a small text file of its own in
// the game folder, one "key value" a line: `start_level` 1 to 15, `name` the
// last name typed for a best score.
struct GameSettings {
    static constexpr const char* kFileName = settings::GameFolder::kGameSettings;

    int startLevel = 1;
    std::string name;
};

// A missing or unreadable file, and any value out of range, give the defaults.
GameSettings readGameSettings(const std::string& path);
// Through the kit's replacing writer: the old file stays whole on failure.
bool writeGameSettings(const std::string& path, const GameSettings& settings);

}  // namespace vnk::game
