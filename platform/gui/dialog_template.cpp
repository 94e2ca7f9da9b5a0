#include "platform/gui/dialog_template.h"

namespace vnk::gui {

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

bool isTabStop(const ControlTemplate& control) {
    if (control.kind == ControlKind::Edit) return (control.style & TabStop) != 0;
    return takesFocus(control.kind);
}

raster::Rect followSize(const raster::Rect& place, unsigned rule, int dx, int dy) {
    raster::Rect r = place;
    if (rule & FollowRight) r.x += dx;
    else if (rule & GrowWidth) r.width += dx;
    if (rule & FollowBottom) r.y += dy;
    else if (rule & GrowHeight) r.height += dy;
    return r;
}

}  // namespace vnk::gui
