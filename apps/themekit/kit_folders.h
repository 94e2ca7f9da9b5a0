#pragma once

#include "core/settings/user_game_folder.h"

#include <optional>
#include <string>

namespace vnk::themekit {

// The folder themekit lies in, links followed: a build's game folder, or the
// installed kit's program folder (which links the font and the info panel).
std::string programFolder();

// The installed kit themekit belongs to when it runs from an installation:
// the data folder lies where the install rules put it beside the programs.
// Nothing when it runs from a build's game folder.
std::optional<settings::InstalledKit> installedKit(const std::string& programFolder);

// The game folder `install` puts a theme into when none is named: from an
// installation the user's own, chosen and laid out as the mendrit, quorvel and
// kludro commands do; from a build, the game folder themekit lies in. Empty,
// with the reason in `error`, when there is none to be had.
std::string installGameFolder(std::string& error);

}  // namespace vnk::themekit
