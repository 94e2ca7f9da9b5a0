/*
 * Finds the kit's config and cache folders under the XDG variables or HOME, and makes a folder
 * together with any missing parents.
 */
#include "core/settings/user_folders.h"

#include "base/files.h"

#include <cstdlib>

namespace vnk::settings {

namespace {

constexpr const char* kKitFolder = "vornak-theme-kit";

std::string kitFolderUnder(const char* variable, const char* fallback) {
    // A relative value is invalid and left aside, as the rules say.
    const char* xdg = std::getenv(variable);
    // A value not starting with '/' falls through to HOME, so "cfg" is ignored.
    if (xdg && xdg[0] == '/') return base::joinPath(xdg, kKitFolder);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return base::joinPath(base::joinPath(home, fallback), kKitFolder);
    return {};
}

}  // namespace

std::string kitConfigFolder() { return kitFolderUnder("XDG_CONFIG_HOME", ".config"); }

std::string kitCacheFolder() { return kitFolderUnder("XDG_CACHE_HOME", ".cache"); }

bool makeFolders(const std::string& folder) {
    // An empty path gives false; an existing folder gives true with nothing made.
    if (folder.empty() || base::folderExists(folder)) return !folder.empty();
    const std::string parent = base::parentFolder(folder);
    // Parents are made first and their failures are ignored; the folder's own creation then
    // decides the result.
    if (parent != folder && !parent.empty()) makeFolders(parent);
    // A folder made meanwhile by another process still counts as there.
    return base::createFolder(folder) || base::folderExists(folder);
}

}  // namespace vnk::settings
