#pragma once

#include "core/game/game_events.h"

#include <SDL.h>

#include <optional>

namespace vnk::kludro {

// Keyboard: arrows move, turn (Up or X) and drop softly (Down), Space drops
// hard, P pauses, G switches the ghost, M mutes the music, S the sounds,
// Enter starts a new game after game over, Esc leaves.
std::optional<GameKey> gameKeyFor(SDL_Keycode key);

// Controller: the pad moves and drops, A turns, B drops hard, Start pauses
// (or starts a new game after game over), Back leaves.
std::optional<GameKey> gameKeyFor(SDL_GameControllerButton button, bool gameOver);

}  // namespace vnk::kludro
