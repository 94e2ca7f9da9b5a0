#pragma once

#include "apps/quorvel/theme_catalogue.h"

#include <string>
#include <vector>

namespace vnk::theme {
class ThemeChecker;
}

namespace vnk::quorvel {

// Installs theme packages (given on the command line or dropped on the main
// dialog) into Themes, one after the other: a package refused shows why, a
// theme of the same name is replaced only when the player says so, and each
// installed theme goes into the list and the catalogue at its sorted place
// (a replaced one keeps its place with its new description). Gives the list
// position of the last theme installed, or -1; `installed` gets each theme
// put in place, in order. Each package is judged and checked off the window's
// thread (the window paints meanwhile); the question and the messages come on it.
struct InstalledTheme {
    std::string name;
    bool replaced = false;
};
int InstallThemePackages(framework::CDialog& owner, framework::CListBox& list, ThemeCatalogue& catalogue,
                         theme::ThemeChecker& checker, const std::vector<std::string>& packages,
                         std::vector<InstalledTheme>* installed = nullptr);

}  // namespace vnk::quorvel
