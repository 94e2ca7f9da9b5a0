#pragma once

namespace vnk::editor {

struct EditorObjects;

// Play Game, Save, Full Screen and the thirteen commands 105 to 117: enabled
// or grayed together. New, Open, Exit, Help Topics and About stay as they are.
void enableThemeCommands(EditorObjects& objects, bool enable);
// The theme has unsaved changes: Save becomes usable.
void markThemeChanged(EditorObjects& objects);
// The theme is as on disk: Save is grayed.
void markThemeSaved(EditorObjects& objects);

}  // namespace vnk::editor
