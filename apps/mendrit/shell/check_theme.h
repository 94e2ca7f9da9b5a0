#pragma once

namespace vnk::mendrit {

class EditorShell;

// Check Theme: the theme as it stands in the editor, its files looked up in
// the theme's folder and judged off the window's thread, every finding of
// the checker in one box.
void checkThemeCommand(EditorShell& shell);

}  // namespace vnk::mendrit
