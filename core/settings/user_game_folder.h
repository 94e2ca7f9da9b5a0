#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vnk::settings {

// Where an installed kit keeps what every user's game folder links to.
struct InstalledKit {
    std::string programFolder;  // the programs: Mendrit, Quorvel, Kludro.exe, themekit, EditFiles/fullscrn.exe
    std::string dataFolder;     // read-only data: graphics/, EditFiles/edithelp.hlp, themes/ (the samples)
};

// A name of the game folder that links to the installed kit.
struct LinkedEntry {
    const char* name;
    bool program;  // from the program folder; else from the data folder
};

// Every name a user's game folder links to the installed kit.
const std::vector<LinkedEntry>& linkedEntries();

// The game folder of the user running a command: `gameFolderVariable`
// (VNK_GAME_FOLDER) when set, else vornak-theme-kit/ under `xdgDataHome`
// when that is an absolute path, else ~/.local/share/vornak-theme-kit/ under
// `home`. Empty when none of them gives one. Null stands for an unset variable.
std::string chooseGameFolder(const char* gameFolderVariable, const char* xdgDataHome, const char* home);

// Makes `folder` a game folder of the installed kit, making it (and missing
// parents, private to the user) when needed: a link for every linked entry,
// renewed when it points elsewhere (another installed version), and a copy of
// each sample theme when the folder has no themes folder yet. Nothing the user
// owns there is ever replaced: a file or folder standing under a linked name
// stays, and so do themes/, VNK.cfg and Kludro.scores. False with the reason
// in `error` when the folder cannot be made ready.
bool layOutGameFolder(const std::string& folder, const InstalledKit& kit, std::string& error);

// "themes/N" for one theme of the game folder (a folder N under themes/ that
// holds N.the, names in any capitals), chosen by `pick` among them in the
// order their names sort; empty when there is none.
std::string themeToPlay(const std::string& folder, unsigned pick);

// The command line handed on once the current directory is the game folder:
// a relative argument that names something in the caller's folder becomes an
// absolute path to it; options (a leading '-') and everything else are kept.
std::vector<std::string> argumentsFromCaller(const std::vector<std::string>& args, const std::string& callerFolder,
                                             const std::function<bool(const std::string&)>& exists);

}  // namespace vnk::settings
