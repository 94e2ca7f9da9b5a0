#include "platform/qt/qt_dialog_controls.h"

#include "platform/qt/qt_image.h"
#include "platform/qt/qt_text.h"
#include "platform/gui/resources.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace vnk::platform::qt {

namespace {

bool has(const ControlTemplate& control, unsigned style) { return (control.style & style) != 0; }

QWidget* createEdit(const ControlTemplate& control, QWidget* parent) {
    const QString text = toQString(control.text);
    if (has(control, MultiLine)) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setPlainText(toQString(fromCrLf(control.text)));
        // Tab moves between controls, as in any dialog.
        edit->setTabChangesFocus(true);
        edit->setLineWrapMode(has(control, AutoHScroll) ? QPlainTextEdit::NoWrap
                                                        : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy(has(control, VScroll) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
        edit->setReadOnly(has(control, ReadOnly));
        return edit;
    }
    auto* edit = new QLineEdit(text, parent);
    if (has(control, DigitsOnly)) {
        // Typing refuses anything but digits; a text set by the program is taken as it is.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    edit->setReadOnly(has(control, ReadOnly));
    if (has(control, Centered)) edit->setAlignment(Qt::AlignHCenter);
    return edit;
}

QWidget* createLabel(const ControlTemplate& control, QWidget* parent, QWidget* mnemonicTarget) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment((has(control, Centered) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    if (has(control, Sunken)) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else if (has(control, Border)) label->setFrameStyle(QFrame::Box | QFrame::Plain);
    const bool mnemonic = mnemonicTarget && !has(control, NoPrefix);
    if (mnemonic) label->setBuddy(mnemonicTarget);
    label->setText(labelText(control, toQString(control.text), mnemonic));
    return label;
}

QWidget* createImage(const ControlTemplate& control, const QRect& pixels, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(pixels);
    if (const Surface* image = findImage(control.image)) {
        label->setPixmap(QPixmap::fromImage(toQImage(*image)));
        // Icons and pictures take the picture's own size, as the classic statics do.
        label->resize(image->width, image->height);
    }
    return label;
}

}  // namespace

QString withoutMnemonics(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

QString labelText(const ControlTemplate& control, const QString& text, bool hasMnemonicTarget) {
    if (has(control, NoPrefix) || hasMnemonicTarget) return text;  // shown as is, or Qt reads the marks
    return withoutMnemonics(text);
}

QString buttonText(const ControlTemplate& control, const QString& text) {
    if (!has(control, NoPrefix)) return text;
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

QWidget* createControl(const ControlTemplate& control, const QRect& pixels, QWidget* parent,
                       QWidget* mnemonicTarget) {
    QWidget* widget = nullptr;
    const QString text = toQString(control.text);
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(buttonText(control, text), parent);
        // A focused push button takes Enter itself, as in classic dialogs.
        button->setAutoDefault(true);
        button->setDefault(control.kind == ControlKind::DefaultPushButton);
        button->setFlat(has(control, Flat));
        widget = button;
        break;
    }
    case ControlKind::Text:
        widget = createLabel(control, parent, mnemonicTarget);
        break;
    case ControlKind::Edit:
        widget = createEdit(control, parent);
        break;
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
        widget = list;
        break;
    }
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(buttonText(control, text), parent);
        // Groups are made by the dialog, from the group-start marks.
        radio->setAutoExclusive(false);
        widget = radio;
        break;
    }
    case ControlKind::CheckBox:
        widget = new QCheckBox(buttonText(control, text), parent);
        break;
    case ControlKind::GroupBox:
        widget = new QGroupBox(buttonText(control, text), parent);
        widget->setFocusPolicy(Qt::NoFocus);
        // The classic look: the frame line runs through the middle of the title,
        // so the rectangle the template gives is the frame's own.
        widget->setStyleSheet(QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); border-radius: 0px; margin-top: 0.5em; }"
            "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
            " left: 0.5em; padding: 0px 2px; }"));
        break;
    case ControlKind::Icon:
    case ControlKind::Picture:
        widget = createImage(control, pixels, parent);
        widget->setEnabled(!has(control, Disabled));
        return widget;
    }
    widget->setGeometry(pixels);
    widget->setEnabled(!has(control, Disabled));
    return widget;
}

}  // namespace vnk::platform::qt
