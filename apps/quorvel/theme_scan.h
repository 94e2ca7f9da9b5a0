#pragma once

#include "apps/quorvel/theme_catalogue.h"

#include <string>
#include <vector>

namespace vnk::quorvel {

// What the launcher reads of the Themes folder before it fills its list: the
// themes in the folder listing's order, each with its entry and its name.
struct ThemeScan {
    bool listed = false;  // false: no Themes folder could be listed
    std::vector<std::string> names;
    std::vector<ThemeEntry> entries;
};

// Starts a scan on a thread of its own, so that reading many themes runs
// beside the window system's start rather than after it. The launcher's
// main calls it first of all.
void startThemeScanAhead();

// Themes under the current folder with every theme's description; a folder
// without a readable theme file of its own name is left out. The scan started
// ahead, if there is one and it was made in the folder that is current now,
// with the caller reading what is left of it alongside the thread; otherwise a
// scan made here and now.
ThemeScan takeThemeScan();

}  // namespace vnk::quorvel
