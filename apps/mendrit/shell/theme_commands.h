#pragma once

#include <string>

namespace vnk::editor {

class EditorShell;

// Theme > Open: asks about unsaved changes, picks a theme file under themes/,
// opens it; the theme commands are usable afterwards whatever the outcome.
void openThemeCommand(EditorShell& shell);
// A theme file named at start-up (`mendrit FILE.the`), opened as Open opens a chosen one.
void openThemeFile(EditorShell& shell, const std::string& path);
// Theme > New: asks about unsaved changes, then the new-theme dialog.
void newThemeCommand(EditorShell& shell);
// Theme > Save.
void saveThemeCommand(EditorShell& shell);

}  // namespace vnk::editor
