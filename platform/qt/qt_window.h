#pragma once

#include "platform/gui/window.h"

class QWidget;

namespace vnk::qt {

// What the Qt backend's windows share: the widget that owns message boxes and
// dialogs, and the widget whose top-left is the client origin.
class QtWindow {
public:
    virtual ~QtWindow() = default;
    virtual QWidget* topWidget() const = 0;
    virtual QWidget* clientWidget() const = 0;
};

// The widget behind a platform window, or nullptr (no owner, or not ours).
QWidget* ownerWidget(gui::Window* window);
QWidget* ownerClientWidget(gui::Window* window);

}  // namespace vnk::qt
