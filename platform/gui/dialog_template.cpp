/*
 * Builds control templates and answers the focus and resize questions that dialogs ask of them.
 */
#include "platform/gui/dialog_template.h"

#include <utility>

namespace vnk::gui {

ControlTemplate::ControlTemplate(ControlKind kind_, int id_, std::string text_, int x_, int y_, int width_,
                                 int height_, unsigned style_, std::string image_, std::string accessibleName_,
                                 unsigned resize_)
    : kind(kind_),
      id(id_),
      text(std::move(text_)),
      x(x_),
      y(y_),
      width(width_),
      height(height_),
      style(style_),
      image(std::move(image_)),
      accessibleName(std::move(accessibleName_)),
      resize(resize_) {}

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
    // Only an edit box heeds TabStop; every other kind is a tab stop exactly when it can take the
    // focus.
    if (control.kind == ControlKind::Edit) return (control.style & TabStop) != 0;
    return takesFocus(control.kind);
}

raster::Rect followSize(const raster::Rect& place, unsigned rule, int dx, int dy) {
    raster::Rect r = place;
    // FollowRight wins when both horizontal bits are set. Example: with x 10, width 50 and dx 20,
    // FollowRight gives x 30 and width 50, while GrowWidth gives x 10 and width 70. The vertical
    // pair works the same way with dy.
    if (rule & FollowRight) r.x += dx;
    else if (rule & GrowWidth) r.width += dx;
    if (rule & FollowBottom) r.y += dy;
    else if (rule & GrowHeight) r.height += dy;
    return r;
}

}  // namespace vnk::gui
