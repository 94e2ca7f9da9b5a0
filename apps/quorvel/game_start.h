#pragma once

#include <string>

namespace vnk::quorvel {

// Starts the game from the current directory with the theme folder as its one
// argument (blanks and all) and waits for it. Gives its exit code, or -1 when
// it could not be started; 0 means the game could not use the theme.
int startGame(const std::string& themeFolderPath);

inline constexpr int kGameThemeFailed = 0;

}  // namespace vnk::quorvel
