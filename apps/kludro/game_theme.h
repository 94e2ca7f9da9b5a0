#pragma once

#include <string>

namespace vnk::scene {
struct ThemeScreen;
}

namespace vnk::kludro {

// Where a media file the theme names lies: its bare name in the theme folder,
// found without regard to case (the name as given when there is no such file).
std::string mediaPath(const std::string& themeFolder, const std::string& name);

// The theme file a game argument names: a theme file's path as it is, or a
// theme folder's path, whose theme file carries the folder's name.
std::string themeFileFromArgument(const std::string& argument);

// Loads a theme for play. First checked quietly: the theme file must be
// exactly 1066 bytes and every picture it names must lie in its folder (found
// without regard to case) with its exact size; otherwise `error` says what is
// wrong and the theme cannot be played. The blocks picture alone may be
// missing or unreadable: the pieces are then drawn in plain colours and
// `notice` (when given) says why. Then loaded by the editor's own Open in that
// folder; the current directory is the same afterwards, and the theme's folder
// is the one its file lies in.
bool loadGameTheme(const std::string& themeFile, scene::ThemeScreen& objects, std::string& error,
                   std::string* notice = nullptr);

}  // namespace vnk::kludro
