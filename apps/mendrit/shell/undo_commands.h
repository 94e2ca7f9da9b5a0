#pragma once

namespace vnk::mendrit {

class EditorShell;

// Theme > Undo and Redo: the last step taken back, or the next one done again;
// the preview and the panel redrawn, the theme marked changed (saved when it
// is back as at its last save).
void undoCommand(EditorShell& shell);
void redoCommand(EditorShell& shell);

}  // namespace vnk::mendrit
