/*
 * Default Ok and Cancel handling for editor dialogs: only button clicks count, Ok closes only when
 * accept() agrees, and any other button is ignored.
 */
#include "apps/mendrit/shell/editor_dialog.h"

namespace vnk::mendrit {

void EditorDialogProc::onCommand(gui::Dialog& dialog, int id, int notification) {
    if (notification != gui::ButtonClicked) return;
    if (id == gui::kIdOk) {
        if (accept(dialog)) dialog.end(gui::kIdOk);
    } else if (id == gui::kIdCancel) {
        dialog.end(gui::kIdCancel);
    }
}

}  // namespace vnk::mendrit
