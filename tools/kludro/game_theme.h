#pragma once

#include <string>

namespace vnk::editor {
struct EditorObjects;
}

namespace vnk::kludro {

// Where a media file the theme names lies: its bare name in the theme folder,
// found without regard to case (the name as given when there is no such file).
std::string mediaPath(const std::string& themeFolder, const std::string& name);

// The theme file a game argument names: a theme file's path as it is, or a
// theme folder's path, whose theme file carries the folder's name.
std::string themeFileFromArgument(const std::string& argument);

// Loads a theme the way the game needs it: the 1066-byte theme file, then
// every picture it names, looked up in the theme file's folder without regard
// to case, each of its exact size. On success the theme (names, pictures,
// settings), its folder and the block pictures are set; otherwise `error` says what is
// wrong and the theme cannot be played.
bool loadGameTheme(const std::string& themeFile, editor::EditorObjects& objects, std::string& error);

}  // namespace vnk::kludro
