/*
 * Gives true for the control kinds that take keyboard focus (buttons, edit boxes, list boxes,
 * radio and check buttons) and false for every other kind.
 */
#include "platform/dialog_template.h"

namespace vnk::platform {

bool takesFocus(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
    case ControlKind::Edit:
    case ControlKind::ListBox:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        return true;
    default:
        return false;
    }
}

}  // namespace vnk::platform
