#pragma once

#include "core/settings/config_file.h"
#include "apps/quorvel/random_pick.h"
#include "apps/quorvel/theme_catalogue.h"

namespace vnk::launcher {

// What the launcher keeps for the whole run: the options store, the installed
// themes and the random-pick rounds.
struct LauncherState {
    ConfigFile config;
    ThemeCatalogue catalogue;
    RandomPick randomPick;
};

// The program's one state, made on first use.
LauncherState& programState();

}  // namespace vnk::launcher
