#pragma once

#include "apps/quorvel/theme_catalogue.h"

#include <string>
#include <vector>

namespace vnk::quorvel {

// Installs theme packages (given on the command line or dropped on the main
// dialog) into Themes, one after the other: a package refused shows why, a
// theme of the same name is replaced only when the player says so, and each
// installed theme goes into the list and the catalogue at its sorted place
// (a replaced one keeps its place with its new description). Gives the list
// position of the last theme installed, or -1; `installed` gets each theme
// put in place, in order.
struct InstalledTheme {
    std::string name;
    bool replaced = false;
};
int InstallThemePackages(framework::CDialog& owner, framework::CListBox& list, ThemeCatalogue& catalogue,
                         const std::vector<std::string>& packages, std::vector<InstalledTheme>* installed = nullptr);

}  // namespace vnk::quorvel
