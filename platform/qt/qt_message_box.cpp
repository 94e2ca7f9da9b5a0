#include "platform/qt/qt_message_box.h"

#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace vnk::platform::qt {

namespace {
QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

QtMessageBox::QtMessageBox(const MessageBoxRequest& request, QWidget* parent)
    : QMessageBox(parent), yesNo_(request.buttons == Buttons::YesNo) {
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
        setEscapeButton(QMessageBox::Ok);
    }
}

Answer QtMessageBox::answer() const {
    const StandardButton pressed = standardButton(clickedButton());
    switch (pressed) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: break;
    }
    return yesNo_ ? Answer::No : Answer::Ok;
}

void QtMessageBox::keyPressEvent(QKeyEvent* event) {
    if (yesNo_ && event->key() == Qt::Key_Escape) {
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

Answer showMessageBox(const MessageBoxRequest& request) {
    QtMessageBox box(request, ownerWidget(request.owner));
    box.exec();
    return box.answer();
}

}  // namespace vnk::platform::qt
