/*
 * Shows kit message requests as modal Qt boxes. The constructor sets a plain-text message, an icon
 * and either Yes/No or OK buttons. The key and close overrides leave a question answerable only by
 * its two buttons, and answer maps the clicked button back to a kit answer. showMessageBox builds
 * the box over the owner's widget, runs it and reads the answer.
 */
#include "platform/qt/qt_message_box.h"

#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace vnk::qt {

namespace {
QMessageBox::Icon qtIcon(gui::Icon icon) {
    switch (icon) {
    // Error maps to Critical and Warning to Warning; None and anything else show no icon.
    case gui::Icon::Error: return QMessageBox::Critical;
    case gui::Icon::Warning: return QMessageBox::Warning;
    case gui::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

QtMessageBox::QtMessageBox(const gui::MessageBoxRequest& request, QWidget* parent)
    : QMessageBox(parent), yesNo_(request.buttons == gui::Buttons::YesNo) {
    setWindowTitle(toQString(request.caption));
    // Paths and names must show as they are, never as markup.
    setTextFormat(Qt::PlainText);
    setText(toQString(request.text));
    setIcon(qtIcon(request.icon));
    if (yesNo_) {
        setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        setDefaultButton(QMessageBox::Yes);
        setWindowFlag(Qt::WindowCloseButtonHint, false);
    } else {
        setStandardButtons(QMessageBox::Ok);
        setDefaultButton(QMessageBox::Ok);
        // In an OK box Esc presses OK, so it also ends with the Ok answer.
        setEscapeButton(QMessageBox::Ok);
    }
}

gui::Answer QtMessageBox::answer() const {
    // With nothing clicked, clickedButton is null and standardButton gives NoButton, which falls
    // to the default branch.
    const StandardButton pressed = standardButton(clickedButton());
    switch (pressed) {
    case QMessageBox::Yes: return gui::Answer::Yes;
    case QMessageBox::No: return gui::Answer::No;
    default: break;
    }
    // No button pressed: a question reads as No, any other box as Ok.
    return yesNo_ ? gui::Answer::No : gui::Answer::Ok;
}

void QtMessageBox::keyPressEvent(QKeyEvent* event) {
    if (yesNo_ && event->key() == Qt::Key_Escape) {
        // Accepting the event swallows Esc here, so it never reaches the base class, which would
        // close the box.
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void QtMessageBox::closeEvent(QCloseEvent* event) {
    // Nothing but Yes or No may answer a question.
    if (yesNo_ && !clickedButton()) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

gui::Answer showMessageBox(const gui::MessageBoxRequest& request) {
    // The box lives on the stack and exec blocks until it closes; a null owner leaves it without a
    // parent window.
    QtMessageBox box(request, ownerWidget(request.owner));
    box.exec();
    return box.answer();
}

}  // namespace vnk::qt
