/*
 * Starts the game, passing its name as argument zero and the theme folder next, and returns
 * spawnAndWait's result.
 */
#include "launcher/game_start.h"

#include "launcher/launcher_settings.h"
#include "platform/process.h"

namespace vnk::launcher {

int startGame(const std::string& themeFolderPath) {
    return platform::spawnAndWait(gameProgramName, {gameProgramName, themeFolderPath});
}

}  // namespace vnk::launcher
