#pragma once

namespace vnk::mendrit {

struct EditorObjects;

// Play Game, Save, Full Screen, the thirteen commands 105 to 117, Import
// Picture and Check Theme: enabled or grayed together (Export Theme Package
// only while the theme is saved). New, Open, Exit, Help Topics and About stay as they are.
void enableThemeCommands(EditorObjects& objects, bool enable);
// The theme has unsaved changes: Save becomes usable, Export Theme Package grayed.
void markThemeChanged(EditorObjects& objects);
// The theme is as on disk: Save is grayed, Export Theme Package usable once there is a theme.
void markThemeSaved(EditorObjects& objects);
// Undo and Redo as the history stands: named after their step, grayed with none.
void showUndoState(EditorObjects& objects);

}  // namespace vnk::mendrit
