#pragma once

#include <string>

namespace vnk::mendrit {

struct EditorObjects;

// The theme's place on disk: themes/N/N.the under the start-up folder.
// The name has passed validateThemeName. Asks before replacing an existing
// theme, creates the folder, resets and names the theme, shows the preview
// and tells where the theme will be saved.
void newTheme(EditorObjects& objects, const std::string& name);
// Loads a theme file from the current directory (where the file chooser left
// it), looks up the long names there and reloads the pictures. True when the
// file was read.
bool openTheme(EditorObjects& objects, const std::string& fileName);
// Asks, makes the theme folder current and writes the theme file. True once
// the file is written; false when refused, not asked for, or failed.
bool saveTheme(EditorObjects& objects);

}  // namespace vnk::mendrit
