#pragma once

#include <string>

namespace vnk::mendrit {

class EditorShell;

// Theme > Open: asks about unsaved changes, picks a theme file under themes/,
// opens it; the theme commands are usable afterwards whatever the outcome.
void openThemeCommand(EditorShell& shell);
// As Open, with the file given by its full path: a theme file named at start-up
// (`mendrit FILE.the`), a recent theme, a dropped file.
void openThemeFile(EditorShell& shell, const std::string& path);
// Theme > New: asks about unsaved changes, then the new-theme dialog.
void newThemeCommand(EditorShell& shell);
// Theme > Save; a theme saved joins the recent ones.
void saveThemeCommand(EditorShell& shell);

// The recent themes in the Theme menu (index 0 the newest). One that no longer
// exists leaves the list with a message.
void openRecentTheme(EditorShell& shell, int index);
// A theme opened or saved: first in the list, which is written to the settings file.
void rememberTheme(EditorShell& shell, const std::string& path);
// The menu's recent items as the list stands; unused ones hidden.
void showRecentThemes(EditorShell& shell);

}  // namespace vnk::mendrit
