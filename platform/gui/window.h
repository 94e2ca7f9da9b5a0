#pragma once

namespace vnk::gui {

// Anything that can own a message box or a dialog: the main window or a running dialog.
class Window {
public:
    virtual ~Window() = default;
};

}  // namespace vnk::gui
