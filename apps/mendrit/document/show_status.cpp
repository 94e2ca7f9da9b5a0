/*
 * Shows a failed status's message in the editor's error box and gives true only on success.
 */
#include "apps/mendrit/document/show_status.h"

#include "platform/gui/error_box.h"

namespace vnk::mendrit {

bool showIfFailed(const base::Status& status) {
    if (status) return true;
    gui::showError(status.message());
    return false;
}

}  // namespace vnk::mendrit
