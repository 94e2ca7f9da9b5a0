/*
 * Turns one dialog-template control into a Qt widget at a given pixel rectangle. The control's
 * kind picks the widget class, and its style bits, tested by `has`, set the widget's behaviour.
 * createControl hands edits, labels and images to the helpers here and builds buttons, lists and
 * group boxes itself. Most kinds then share one final step that sets geometry and the enabled
 * state; Picture and Icon return early after setting their own. '&' marks are handled by labelText
 * and buttonText: a label keeps them only when it has a buddy to take the focus, and a button
 * keeps them unless NoPrefix asks for literal text.
 */
#include "platform/qt/qt_dialog_controls.h"

#include "platform/gui/resources.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/qt_picture_view.h"
#include "platform/qt/qt_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace vnk::qt {

namespace {

// True when any bit of `style` is set, so a mask of several bits passes if one of them matches.
bool has(const gui::ControlTemplate& control, unsigned style) { return (control.style & style) != 0; }

QWidget* createEdit(const gui::ControlTemplate& control, QWidget* parent) {
    const QString text = toQString(control.text);
    if (has(control, gui::MultiLine)) {
        auto* edit = new QPlainTextEdit(parent);
        // Only the multi-line editor gets the text passed through fromCrLf; `text` above is used
        // by the single-line branch.
        edit->setPlainText(toQString(fromCrLf(control.text)));
        // Tab moves between controls, as in any dialog.
        edit->setTabChangesFocus(true);
        // With AutoHScroll long lines scroll sideways; without it they wrap at the widget's width.
        edit->setLineWrapMode(has(control, gui::AutoHScroll) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy(has(control, gui::VScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setReadOnly(has(control, gui::ReadOnly));
        return edit;
    }
    auto* edit = new QLineEdit(text, parent);
    if (has(control, gui::DigitsOnly)) {
        // Typing refuses anything but digits; a text set by the program is taken as it is.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    edit->setReadOnly(has(control, gui::ReadOnly));
    // Only horizontal centring is set; otherwise the line edit keeps its default alignment.
    if (has(control, gui::Centered)) edit->setAlignment(Qt::AlignHCenter);
    return edit;
}

QWidget* createLabel(const gui::ControlTemplate& control, QWidget* parent, QWidget* mnemonicTarget) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Word wrap with top alignment makes a tall rectangle show its text from the top edge down.
    label->setAlignment((has(control, gui::Centered) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    // Sunken wins when both Sunken and Border are set; with neither, the label has no frame.
    if (has(control, gui::Sunken))
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else if (has(control, gui::Border))
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    // With a target and no NoPrefix, the '&' marks stay in the text so Qt underlines the letter
    // and moves the focus to the buddy; otherwise labelText strips them or, with NoPrefix, leaves
    // them as literal characters.
    const bool mnemonic = mnemonicTarget && !has(control, gui::NoPrefix);
    if (mnemonic) label->setBuddy(mnemonicTarget);
    label->setText(labelText(control, toQString(control.text), mnemonic));
    return label;
}

QWidget* createImage(const gui::ControlTemplate& control, const QRect& pixels, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Geometry comes first, so a found picture keeps the rectangle's top-left and only the size
    // changes; with no picture found, the label fills the rectangle and stays empty.
    label->setGeometry(pixels);
    if (const raster::Surface* image = gui::findImage(control.image)) {
        label->setPixmap(QPixmap::fromImage(image_io::toQImage(*image)));
        // Icons and pictures take the picture's own size, as the classic statics do.
        label->resize(image->width, image->height);
    }
    return label;
}

}  // namespace

// Walks the text once: a lone '&' is dropped and "&&" yields one '&'. For example, "Save && &Quit"
// becomes "Save & Quit". A trailing '&' is dropped too, since there is no next character.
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

QString labelText(const gui::ControlTemplate& control, const QString& text, bool hasMnemonicTarget) {
    // NoPrefix is tested first, so it returns the raw text even when a target exists.
    if (has(control, gui::NoPrefix) || hasMnemonicTarget) return text;  // shown as is, or Qt reads the marks
    return withoutMnemonics(text);
}

// Qt buttons already read '&' as a mnemonic, so ordinary text passes through unchanged. With
// NoPrefix each '&' is doubled, so "R&D" becomes "R&&D" and is shown as "R&D".
QString buttonText(const gui::ControlTemplate& control, const QString& text) {
    if (!has(control, gui::NoPrefix)) return text;
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

// The widget is created with `parent` as its Qt parent. Every kind except Picture and Icon falls
// through to the shared geometry and enabled step at the end.
QWidget* createControl(const gui::ControlTemplate& control, const QRect& pixels, QWidget* parent,
                       QWidget* mnemonicTarget) {
    QWidget* widget = nullptr;
    const QString text = toQString(control.text);
    switch (control.kind) {
    case gui::ControlKind::PushButton:
    case gui::ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(buttonText(control, text), parent);
        // A focused push button takes Enter itself, as in classic dialogs.
        button->setAutoDefault(true);
        // Every push button is auto-default, but only DefaultPushButton is the dialog's default
        // button.
        button->setDefault(control.kind == gui::ControlKind::DefaultPushButton);
        button->setFlat(has(control, gui::Flat));
        widget = button;
        break;
    }
    case gui::ControlKind::Text: widget = createLabel(control, parent, mnemonicTarget); break;
    case gui::ControlKind::Edit: widget = createEdit(control, parent); break;
    case gui::ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // Uniform item sizes let Qt measure one row instead of each row.
        list->setUniformItemSizes(true);
        widget = list;
        break;
    }
    case gui::ControlKind::RadioButton: {
        auto* radio = new QRadioButton(buttonText(control, text), parent);
        // Groups are made by the dialog, from the group-start marks.
        radio->setAutoExclusive(false);
        widget = radio;
        break;
    }
    case gui::ControlKind::CheckBox: widget = new QCheckBox(buttonText(control, text), parent); break;
    case gui::ControlKind::GroupBox:
        widget = new QGroupBox(buttonText(control, text), parent);
        // The frame itself never takes the focus.
        widget->setFocusPolicy(Qt::NoFocus);
        // The classic look: the frame line runs through the middle of the title,
        // so the rectangle the template gives is the frame's own.
        widget->setStyleSheet(QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); border-radius: 0px; margin-top: 0.5em; }"
            "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
            " left: 0.5em; padding: 0px 2px; }"));
        break;
    case gui::ControlKind::Picture:
        // An empty image name means the program draws the picture later; a named image is looked
        // up among the registered pictures.
        if (control.image.empty()) {
            // Filled by the program, scaled to its rectangle.
            widget = new PictureView(has(control, gui::Centered), parent);
            widget->setGeometry(pixels);
        } else {
            widget = createImage(control, pixels, parent);
        }
        // A picture's text is never displayed; it becomes the accessible name.
        if (!control.text.empty()) widget->setAccessibleName(text);
        widget->setEnabled(!has(control, gui::Disabled));
        // Returns early because the geometry is already set, and createImage may have resized the
        // widget to the picture; the shared step below would undo that.
        return widget;
    case gui::ControlKind::Icon:
        widget = createImage(control, pixels, parent);
        widget->setEnabled(!has(control, gui::Disabled));
        return widget;
    }
    widget->setGeometry(pixels);
    widget->setEnabled(!has(control, gui::Disabled));
    return widget;
}

}  // namespace vnk::qt
