#include "apps/mendrit/shell/editor_dialog.h"

namespace vnk::editor {

void EditorDialogProc::onCommand(platform::Dialog& dialog, int id, int notification) {
    if (notification != platform::ButtonClicked) return;
    if (id == platform::kIdOk) {
        if (accept(dialog)) dialog.end(platform::kIdOk);
    } else if (id == platform::kIdCancel) {
        dialog.end(platform::kIdCancel);
    }
}

}  // namespace vnk::editor
