#pragma once

#include "core/game/game_events.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vnk::game {

// An action a player gives keys of their own: its line in Kludro.cfg, its
// name in the Controls page, and today's keys.
struct ActionInfo {
    GameKey key;
    const char* setting;
    const char* label;
    std::array<const char*, 2> defaults;
};

inline constexpr std::size_t kBoundActions = 15;
// In the order the Controls page lists them.
const std::array<ActionInfo, kBoundActions>& boundActions();
// Its place in boundActions(); nothing for a key no player binds.
std::optional<std::size_t> actionIndex(GameKey key);

// The game's own keys, the same for everyone: Return or Keypad Enter keep a
// name and start a game, Escape leaves, Backspace erases, Tab opens the
// Controls page. None can be given to an action.
std::optional<GameKey> fixedKeyOf(std::string_view keyName);

// A key's name as the game keeps it: the names SDL gives keys ("Left",
// "Space", "X", "Keypad 4"), but one name for both sides of a modifier
// ("Left Shift" and "Right Shift" are "Shift"), since players mean either.
std::string keyName(std::string_view deviceName);

// A key's name in the game's font, which has letters, digits and a few signs:
// "Return" is "Enter", "Escape" "Esc", a sign the font lacks is named in words.
std::string keyLabel(std::string_view name);

// The keys a player uses, and how held keys repeat. Today's keys and timings
// are the defaults; names compare without regard to case.
struct Controls {
    static constexpr std::size_t kKeysPerAction = 2;
    // Repeat delay, repeat interval and soft-drop interval stay in these bounds.
    static constexpr int kMinDelayMs = 50, kMaxDelayMs = 1000;
    static constexpr int kMinIntervalMs = 10, kMaxIntervalMs = 500;

    std::array<std::array<std::string, kKeysPerAction>, kBoundActions> keys;  // "" where none
    int repeatDelayMs = 170;
    int repeatIntervalMs = 50;
    int softDropIntervalMs = 40;
    bool hold = false;  // off: the screen is the theme's as its maker saw it

    Controls();  // the defaults

    std::optional<GameKey> actionOf(std::string_view name) const;
    // The action's keys as a player reads them: "Up or X".
    std::string keysText(GameKey action) const;
    // What keeps these controls from being used: a key on two actions, a
    // fixed key on one, an action without a key, a timing out of bounds;
    // empty when they can be.
    std::string problem() const;
    bool operator==(const Controls&) const = default;
};

}  // namespace vnk::game
