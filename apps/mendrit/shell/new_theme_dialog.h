#pragma once

namespace vnk::mendrit {

struct EditorObjects;

// NEWTHEME, modal over the main window:
// names a new theme and makes its folder; the theme commands become usable.
void runNewThemeDialog(EditorObjects& objects);

}  // namespace vnk::mendrit
