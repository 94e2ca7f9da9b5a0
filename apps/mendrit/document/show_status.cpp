#include "apps/mendrit/document/show_status.h"

#include "platform/gui/error_box.h"

namespace vnk::editor {

bool showIfFailed(const Status& status) {
    if (status) return true;
    platform::showError(status.message());
    return false;
}

}  // namespace vnk::editor
