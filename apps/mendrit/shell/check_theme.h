#pragma once

namespace vnk::mendrit {

struct EditorObjects;

// Check Theme: the theme as it stands in the editor, its files looked up in
// the theme's folder, every finding of the checker in one box.
void checkThemeCommand(const EditorObjects& objects);

}  // namespace vnk::mendrit
