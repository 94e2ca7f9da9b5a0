#include "apps/mendrit/shell/undo_commands.h"

#include "apps/mendrit/shell/editor_shell.h"
#include "apps/mendrit/shell/menu_state.h"

namespace vnk::mendrit {

namespace {

void moveInHistory(EditorShell& shell, bool forward) {
    EditorObjects& objects = shell.objects;
    UndoHistory& history = objects.history;
    if (forward ? !history.canRedo() : !history.canUndo()) return;
    if (forward) {
        history.redo(objects.theme);
    } else {
        history.undo(objects.theme);
    }
    renderPreview(objects);
    if (history.atSavedState()) {
        markThemeSaved(objects);
    } else {
        markThemeChanged(objects);
    }
    // The picture watcher follows a file while the theme holds its name, so a
    // picture taken back is no longer followed, and one done again is once more.
}

}  // namespace

void undoCommand(EditorShell& shell) { moveInHistory(shell, false); }

void redoCommand(EditorShell& shell) { moveInHistory(shell, true); }

}  // namespace vnk::mendrit
