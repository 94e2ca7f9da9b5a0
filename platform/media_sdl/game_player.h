#pragma once

#include "core/theme/media_judge.h"

#include <string>
#include <string_view>

namespace vnk::media_sdl {

// The game's player (SDL2_mixer) in this process, as the judge program runs
// it: opened as the game opens it but on no sound device (the dummy driver).
// False, with `error` saying why, when it cannot be opened.
bool openPlayerWithoutDevice(std::string& error);

// Loads music or a sound exactly as the game does and says what the player
// did, with what it holds and how long a sound lasts, against the game's
// budget: a file past it is answered OverBudget, a sound too long by its
// header before it is unpacked. The player must be open.
theme::PlayerAnswer loadAsTheGame(theme::MediaRole role, std::string_view bytes);

}  // namespace vnk::media_sdl
