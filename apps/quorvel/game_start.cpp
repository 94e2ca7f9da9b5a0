#include "apps/quorvel/game_start.h"

#include "apps/quorvel/launcher_settings.h"
#include "platform/system/process.h"

namespace vnk::launcher {

int startGame(const std::string& themeFolderPath) {
    return platform::spawnAndWait(gameProgramName, {gameProgramName, themeFolderPath});
}

}  // namespace vnk::launcher
