/*
 * Runs the game on one theme folder through the GUI backend and returns its exit code.
 */
#include "apps/quorvel/game_start.h"

#include "apps/quorvel/launcher_settings.h"
#include "base/process.h"
#include "platform/gui/backend.h"

namespace vnk::quorvel {

int startGame(const std::string& themeFolderPath) {
    return gui::spawnAndWait(gameProgramName, {gameProgramName, themeFolderPath});
}

}  // namespace vnk::quorvel
