#pragma once

#include <string>

namespace vnk::settings {

// The user's folders for the kit's own files, as the XDG base-directory rules
// give them: the variable when it holds an absolute path, else the usual
// place under $HOME; "" with neither. Each ends in the kit's folder,
// "vornak-theme-kit", which may not exist yet.
std::string kitConfigFolder();  // $XDG_CONFIG_HOME/vornak-theme-kit, ~/.config/...
std::string kitCacheFolder();   // $XDG_CACHE_HOME/vornak-theme-kit, ~/.cache/...

// Makes the folder and those above it that are missing; true when it is there.
bool makeFolders(const std::string& folder);

}  // namespace vnk::settings
