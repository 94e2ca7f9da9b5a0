#pragma once

#include "platform/gui/message_box.h"

#include <QMessageBox>

#include <memory>

namespace vnk::qt {

// A classic message box: the first button is the default; a Yes/No box has no
// way out but its two buttons (Esc and the close box do nothing).
class QtMessageBox : public QMessageBox {
public:
    QtMessageBox(const gui::MessageBoxRequest& request, QWidget* parent);

    // The button pressed, as the classic ids.
    gui::Answer answer() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool yesNo_ = false;
};

// Shows the box modally over the request's owner and gives the button pressed.
gui::Answer showMessageBox(const gui::MessageBoxRequest& request);

}  // namespace vnk::qt
