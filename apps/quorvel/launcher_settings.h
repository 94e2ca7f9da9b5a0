#pragma once

#include "core/settings/game_folder.h"

namespace vnk::quorvel {

// Where the themes are looked for, relative to the game folder.
inline constexpr const char* kThemeSearchPattern = "./Themes/*.*";
inline constexpr const char* kThemeRootFolder = "./Themes";
// The game, started from the current directory; also its argument zero.
inline constexpr const char* gameProgramName = settings::GameFolder::kGame;
// The options file the game reads, in the current directory.
inline constexpr const char* kConfigFileName = settings::GameFolder::kDisplayOptions;

}  // namespace vnk::quorvel
