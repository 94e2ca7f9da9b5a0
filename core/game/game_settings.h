#pragma once

#include "core/game/controls.h"
#include "core/settings/game_folder.h"

#include <functional>
#include <string>
#include <string_view>

namespace vnk::game {

// The game's own choices, kept across runs in a small text file of its own in
// the game folder, one "key value" a line: `start_level` 1 to 15, `name` the
// last name typed for a best score, and the controls: a `key_ACTION NAME`
// line for each key of an action (two at most; an action without lines keeps
// its default keys), `repeat_delay`, `repeat_interval` and
// `soft_drop_interval` in milliseconds, `hold on` or `off`.
struct GameSettings {
    static constexpr const char* kFileName = settings::GameFolder::kGameSettings;

    int startLevel = 1;
    std::string name;
    Controls controls;
    // Why the file's controls were not taken (the defaults stand instead).
    std::string notice;
};

// A missing or unreadable file, and any value out of range, give the
// defaults. Controls that cannot be used together (a key on two actions, a
// key `knownKey` does not know) give the default controls and a notice.
GameSettings readGameSettings(const std::string& path,
                              const std::function<bool(std::string_view)>& knownKey = nullptr);
// Through the kit's replacing writer: the old file stays whole on failure.
bool writeGameSettings(const std::string& path, const GameSettings& settings);

}  // namespace vnk::game
