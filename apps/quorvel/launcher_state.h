#pragma once

#include "apps/quorvel/random_pick.h"
#include "apps/quorvel/theme_catalogue.h"
#include "core/settings/config_file.h"

namespace vnk::quorvel {

// What the launcher keeps for the whole run: the options store, the installed
// themes and the random-pick rounds.
struct LauncherState {
    settings::ConfigFile config;
    ThemeCatalogue catalogue;
    RandomPick randomPick;
};

// The program's one state, made on first use.
LauncherState& programState();

}  // namespace vnk::quorvel
