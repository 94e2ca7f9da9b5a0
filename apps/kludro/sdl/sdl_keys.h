#pragma once

#include "core/game/game_events.h"

#include <SDL.h>

#include <optional>

namespace vnk::kludro {

// Keyboard: arrows move, turn clockwise (Up or X) and drop softly (Down), Z
// or Ctrl turns counter-clockwise, Space drops hard, P pauses, G switches the
// ghost, M mutes the music, S the sounds, Enter starts a game at the start and
// after game over (and keeps a typed name), Backspace erases, Esc leaves.
std::optional<game::GameKey> gameKeyFor(SDL_Keycode key);

// Controller: the pad moves and drops (Up or a shoulder drops hard), A turns
// clockwise and B counter-clockwise, Start pauses (or starts a game while
// `waiting` at the start or after game over), Back leaves.
std::optional<game::GameKey> gameKeyFor(SDL_GameControllerButton button, bool waiting);

}  // namespace vnk::kludro
