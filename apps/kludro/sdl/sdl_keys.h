#pragma once

#include "core/game/game_events.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace vnk::kludro {

// Keyboard keys reach the game by name (SDL's names, one for both sides of a
// modifier), which the player's controls map to actions.
std::string keyNameOf(SDL_Keycode key);
// SDL_KEYUNKNOWN for a name no key has; a side-less modifier is its left key.
SDL_Keycode keycodeOf(std::string_view name);
bool knownKeyName(std::string_view name);

// Controller: the pad moves and drops (Up or a shoulder drops hard), A turns
// clockwise and B counter-clockwise, X holds, Start pauses (or starts a game while
// `waiting` at the start or after game over), Back leaves.
std::optional<game::GameKey> gameKeyFor(SDL_GameControllerButton button, bool waiting);

}  // namespace vnk::kludro
