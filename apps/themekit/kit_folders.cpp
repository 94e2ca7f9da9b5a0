/*
 * Finds where themekit runs from and, when that is an installed kit, the user's game folder.
 * programFolder resolves /proc/self/exe. installedKit accepts a folder only if the data folder
 * beside it holds graphics/font.raw. installGameFolder combines the two.
 */
#include "apps/themekit/kit_folders.h"

#include "base/files.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace vnk::themekit {

namespace {

std::string realPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

}  // namespace

std::string programFolder() {
    const std::string self = realPath("/proc/self/exe");
    // If the executable's own path cannot be resolved, the current directory is used instead.
    return self.empty() ? base::currentDirectory() : base::parentFolder(self);
}

std::optional<settings::InstalledKit> installedKit(const std::string& programFolder) {
    const std::string data = realPath(base::joinPath(programFolder, VNK_DATA_FROM_PROGRAMS));
    if (data.empty() || !base::fileExists(base::joinPath(data, "graphics/font.raw"))) return std::nullopt;
    return settings::InstalledKit{programFolder, data};
}

std::string installGameFolder(std::string& error) {
    const std::string programs = programFolder();
    const std::optional<settings::InstalledKit> kit = installedKit(programs);
    // Not an installation: the program folder is the game folder itself, and error is left
    // untouched.
    if (!kit) return programs;
    const std::string folder =
        settings::chooseGameFolder(std::getenv("VNK_GAME_FOLDER"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) {
        error = "no game folder: set HOME or VNK_GAME_FOLDER, or give --game-folder";
        return {};
    }
    // On failure the reason is whatever layOutGameFolder wrote into error.
    if (!settings::layOutGameFolder(folder, *kit, error)) return {};
    return folder;
}

}  // namespace vnk::themekit
