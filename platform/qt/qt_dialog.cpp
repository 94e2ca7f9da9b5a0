/*
 * Builds a Qt dialog from a template and runs it modally. What happens in its controls becomes the
 * procedure's calls: onInit, onCommand with a notification, onSize, onTimer, onSysCommand,
 * onDropFiles and onDestroy. DialogWindow is the QDialog itself: it forwards Enter, Escape,
 * closing, the context menu, drags and resizes to its QtDialog. As every control's event filter,
 * it also lets the QtDialog count the user's actions and see focus and mouse events. The procedure
 * is called only between the start of run and end, and programChange_ keeps the program's own
 * edits from coming back as notifications. Construction builds everything, run waits in its own
 * loop until end, and the destructor tears down silently.
 */
#include "platform/qt/qt_dialog.h"

#include "base/list_order.h"
#include "platform/gui/accessible_names.h"
#include "platform/gui/resources.h"
#include "platform/qt/qt_dialog_controls.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/qt_picture_view.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_text_fit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QColor>
#include <QPalette>
#include <QResizeEvent>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <numeric>
#include <utility>

namespace vnk::qt {

namespace {
bool isPushButton(const gui::ControlTemplate& c) {
    return c.kind == gui::ControlKind::PushButton || c.kind == gui::ControlKind::DefaultPushButton;
}

// The keypad flag is masked off so the keypad's Enter counts too; with Shift, Ctrl or Alt held, it
// is not a plain Enter.
bool isEnterKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}
}  // namespace

// --- DialogWindow ------------------------------------------------------------------

DialogWindow::DialogWindow(QtDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) {}

// QDialog's own reject would end the dialog; here it becomes a Cancel click for the procedure to
// handle.
void DialogWindow::reject() { owner_.cancel(); }

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // A key a control let through was counted when it reached the control.
    if (!owner_.controlOf(focusWidget())) ++owner_.userActions_;
    if (isEnterKey(event)) {
        owner_.pressEnter();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        owner_.cancel();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The procedure decides; the window goes only through end().
    event->ignore();
    owner_.cancel();
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    owner_.showSystemMenu(event->globalPos());
    event->accept();
}

// When the dialog takes no file drop, the event goes on to QDialog's own handling.
void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!owner_.dragEvent(event)) QDialog::dragEnterEvent(event);
}

void DialogWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!owner_.dragEvent(event)) QDialog::dragMoveEvent(event);
}

void DialogWindow::dropEvent(QDropEvent* event) {
    if (!owner_.dragEvent(event)) QDialog::dropEvent(event);
}

void DialogWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    owner_.followSize();
}

// Installed on every control and on scroll areas' viewports, so it sees their events before they
// do. Returning true swallows an event.
bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type kind = event->type();
    // A control that takes drops of its own (an edit box takes text) leaves files to the dialog.
    if ((kind == QEvent::DragEnter || kind == QEvent::DragMove || kind == QEvent::Drop) && owner_.dragEvent(event)) {
        return true;
    }
    if (const QtDialog::Control* control = owner_.controlOf(watched)) {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress) {
            ++owner_.userActions_;
            // A key starts a new action, so a later mouse press that moves the focus is counted
            // afresh.
            owner_.pressCounted_ = false;
        } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            // A press that moved the focus was counted when the focus moved.
            if (!std::exchange(owner_.pressCounted_, false)) ++owner_.userActions_;
        }
        if (event->type() == QEvent::KeyPress && (control->desc.style & gui::EscapeClears)) {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* line = qobject_cast<QLineEdit*>(control->widget);
            // A box with text empties itself; an empty one lets Esc through to the dialog.
            if (line && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !line->text().isEmpty() &&
                !line->isReadOnly()) {
                line->clear();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress && control->desc.kind == gui::ControlKind::Edit &&
            !(control->desc.style & gui::WantReturn) && isEnterKey(static_cast<QKeyEvent*>(event))) {
            // Only a multi-line edit that wants Enter keeps it.
            owner_.pressEnter();
            // Swallowed, so the edit never sees the Enter and the dialog's own Enter handling runs
            // instead.
            return true;
        }
        owner_.controlEvent(*control, event);
    }
    // QDialog's filter lets the event go on to the control.
    return QDialog::eventFilter(watched, event);
}

// --- QtDialog ----------------------------------------------------------------------

namespace {
// Whether a static text's '&' marks a letter (rather than standing for itself).
bool hasMnemonic(const gui::ControlTemplate& control) {
    // Example: "Sa&ve" marks v and gives true; "&&Save" is a literal ampersand and gives false. A
    // lone '&' as the last character marks nothing.
    if (control.style & gui::NoPrefix) return false;
    const std::string& text = control.text;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return true;
        ++i;
    }
    return false;
}

// Edges count as inside; both rectangles are in the template's dialog units.
bool inside(const gui::ControlTemplate& inner, const gui::ControlTemplate& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}
}  // namespace

// Only titled group boxes hold controls. Any group lying inside the holder found so far replaces
// it, so among nested frames the innermost wins whatever their order in the template.
const QtDialog::Control* QtDialog::groupHolding(std::size_t index) const {
    const gui::ControlTemplate& c = controls_[index].desc;
    const Control* holder = nullptr;
    for (const Control& group : controls_) {
        if (group.desc.kind != gui::ControlKind::GroupBox || group.desc.text.empty() || !inside(c, group.desc)) continue;
        // The innermost frame holds it.
        if (!holder || inside(group.desc, holder->desc)) holder = &group;
    }
    return holder;
}

QtDialog::QtDialog(const gui::DialogTemplate& dialogTemplate, gui::Window* owner, gui::DialogProc& proc) : proc_(proc) {
    build(dialogTemplate, owner);
}

QtDialog::~QtDialog() {
    // The post is closed first so commands queued from other threads stop arriving. With ended_
    // set, send, the timers and followSize stay silent while the window is taken down.
    if (post_) post_->close();
    ended_ = true;  // no notification from the teardown
    // The timers go before the window, so none is left running against it.
    timers_.clear();
    if (window_) delete window_.data();
}

void QtDialog::build(const gui::DialogTemplate& dialogTemplate, gui::Window* owner) {
    // A window kept over its owner (transient) gets no task-bar entry of its own.
    window_ = new DialogWindow(*this, dialogTemplate.taskbarButton ? nullptr : ownerWidget(owner));
    hasSystemMenu_ = dialogTemplate.systemMenu;
    // A dialog with a taskbar button is a top-level window with no parent. It gets a title bar
    // only, plus a close button and system menu when the template asks for them.
    Qt::WindowFlags flags = (dialogTemplate.taskbarButton ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint;
    if (hasSystemMenu_) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    window_->setWindowFlags(flags);
    window_->setWindowTitle(toQString(dialogTemplate.caption));
    window_->setObjectName(toQString(dialogTemplate.name));

    const QFont font = dialogFont(dialogTemplate.fontName, dialogTemplate.fontPoints);
    window_->setFont(font);
    units_ = DialogUnits::of(font);
    // Template sizes are dialog units of the dialog's font. This pixel size is also the smallest a
    // resizable dialog may take, and the base that followSize measures growth from.
    templateSize_ = QSize(units_.toPixelsX(dialogTemplate.width), units_.toPixelsY(dialogTemplate.height));
    if (dialogTemplate.resizable) {
        window_->setMinimumSize(templateSize_);
        window_->resize(templateSize_);
    } else {
        window_->setFixedSize(templateSize_);
    }

    controls_.reserve(dialogTemplate.controls.size());
    const auto& specs = dialogTemplate.controls;
    const std::vector<gui::AccessibleName> names = gui::accessibleNames(dialogTemplate);
    for (std::size_t i = 0; i < specs.size(); ++i) {
        controls_.push_back(
            Control{specs[i], nullptr, specs[i].text, std::nullopt, names[i].labelIndex, names[i].ownText, {}});
        // Widgets come later. Only the first default push button's id is taken as the default.
        if (specs[i].kind == gui::ControlKind::DefaultPushButton && defaultButton_ == -1) defaultButton_ = specs[i].id;
    }
    // Group boxes first: a titled one holds the controls inside its frame, so
    // a screen reader hears its title as their group's name.
    for (Control& c : controls_) {
        if (c.desc.kind != gui::ControlKind::GroupBox) continue;
        c.widget = createControl(c.desc, units_.toPixels(c.desc.x, c.desc.y, c.desc.width, c.desc.height), window_,
                                 nullptr);
        const QRect placed = c.widget->geometry();
        c.place = raster::Rect{placed.x(), placed.y(), placed.width(), placed.height()};
        fitText(c.widget);
    }
    // Back to front, so a label can be given the control it names or its mnemonic leads to.
    for (std::size_t i = controls_.size(); i-- > 0;) {
        Control& c = controls_[i];
        if (c.desc.kind == gui::ControlKind::GroupBox) continue;
        QWidget* buddy = nullptr;
        if (c.desc.kind == gui::ControlKind::Text) {
            // A text's buddy is the later control that takes its name from it. Failing that, when
            // the text marks a mnemonic, it is the next later control that takes the focus. Both
            // already exist, since this loop runs backwards.
            for (std::size_t j = i + 1; j < controls_.size() && !buddy; ++j) {
                if (controls_[j].labelIndex == static_cast<int>(i)) buddy = controls_[j].widget;
            }
            for (std::size_t j = i + 1; j < controls_.size() && !buddy && hasMnemonic(c.desc); ++j) {
                if (gui::takesFocus(controls_[j].desc.kind)) buddy = controls_[j].widget;
            }
        }
        QWidget* parent = window_;
        QRect pixels = units_.toPixels(c.desc.x, c.desc.y, c.desc.width, c.desc.height);
        QPoint inGroup;
        // Inside a titled group, the control becomes the group widget's child, so its position
        // moves from the dialog's coordinates to the group's.
        if (const Control* group = groupHolding(i)) {
            parent = group->widget;
            inGroup = group->widget->pos();
            pixels.translate(-inGroup);
        }
        c.widget = createControl(c.desc, pixels, parent, buddy);
        // Where it lies in the dialog at the template's size, for the resize rules.
        const QRect placed = c.widget->geometry().translated(inGroup);
        c.place = raster::Rect{placed.x(), placed.y(), placed.width(), placed.height()};
        fitText(c.widget);
    }
    // Set, not left to Qt: a label would lend its name to the next box whatever
    // it says, and a line break would be read out.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (!names[i].name.empty()) controls_[i].widget->setAccessibleName(toQString(names[i].name));
    }
    // Created back to front; put them in template order, which is also the tab order.
    QWidget* previous = nullptr;
    for (Control& c : controls_) {
        // Raising each in turn leaves later controls above earlier ones.
        c.widget->raise();
        if (gui::isTabStop(c.desc)) {
            // A read-only box too: the template, not the widget's default, decides.
            if (c.desc.kind == gui::ControlKind::Edit) c.widget->setFocusPolicy(Qt::StrongFocus);
            // Chaining setTabOrder over the tab stops only gives Tab the template's order.
            if (previous) QWidget::setTabOrder(previous, c.widget);
            previous = c.widget;
        } else if (c.desc.kind == gui::ControlKind::Edit) {
            c.widget->setFocusPolicy(Qt::ClickFocus);  // Tab passes it by
        }
    }
    // Group boxes are frames behind the controls they hold.
    for (Control& c : controls_) {
        if (c.desc.kind == gui::ControlKind::GroupBox) c.widget->lower();
    }

    // Radio buttons form a group from a group-start mark to the next one.
    QButtonGroup* group = nullptr;
    for (Control& c : controls_) {
        // Example: radios A (group start) and B, then a check box, then radio D. A, B and D share
        // one group, because only a group-start mark, on any control, begins a new one.
        if (c.desc.style & gui::GroupStart) group = nullptr;
        if (c.desc.kind != gui::ControlKind::RadioButton) continue;
        if (!group) {
            group = new QButtonGroup(window_);
            group->setExclusive(true);
        }
        group->addButton(static_cast<QAbstractButton*>(c.widget));
    }

    for (Control& c : controls_) {
        connectControl(c);
        // Every control reports its key and mouse presses, to count the user's actions.
        c.widget->installEventFilter(window_);
        // A scroll area's mouse events reach its viewport rather than the area, so the viewport is
        // filtered too; controlOf maps it back to its control.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(c.widget)) area->viewport()->installEventFilter(window_);
    }

    addKeys(dialogTemplate.keys);
    if (hasSystemMenu_) {
        // Both keys open the system menu at the window's top-left corner.
        for (const QKeySequence& keys : {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
            auto* shortcut = new QShortcut(keys, window_, nullptr, nullptr, Qt::WindowShortcut);
            QObject::connect(shortcut, &QShortcut::activated, window_, [this] {
                showSystemMenu(window_->mapToGlobal(QPoint(0, 0)));
            });
        }
    }
    place(dialogTemplate, owner);
}

void QtDialog::addKeys(const std::vector<gui::DialogKey>& keys) {
    for (const gui::DialogKey& key : keys) {
        // A key tied to a control works only while the focus is within it. An id that finds no
        // control makes the key window-wide.
        const Control* within = key.whileIn == -1 ? nullptr : find(key.whileIn);
        QWidget* owner = within ? within->widget : window_.data();
        auto* shortcut = new QShortcut(QKeySequence(toQString(key.keys)), owner, nullptr, nullptr,
                                       within ? Qt::WidgetShortcut : Qt::WindowShortcut);
        // The key is copied into the lambda, so the list passed in need not outlive the shortcut.
        QObject::connect(shortcut, &QShortcut::activated, window_, [this, key] { keysPressed(key); });
    }
}

void QtDialog::keysPressed(const gui::DialogKey& key) {
    const Control* target = find(key.target);
    // Keys for a missing or disabled control, or after end, do nothing and count as no action.
    if (!target || !target->widget->isEnabled() || ended_) return;
    ++userActions_;
    const gui::ControlKind kind = target->desc.kind;
    if (kind == gui::ControlKind::PushButton || kind == gui::ControlKind::DefaultPushButton) {
        send(key.target, gui::ButtonClicked);
        return;
    }
    // As a mnemonic leads to a box: the focus, and its text chosen to type over.
    target->widget->setFocus(Qt::ShortcutFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(target->widget)) line->selectAll();
}

void QtDialog::followSize() {
    if (!window_) return;
    // Example: a window 300 pixels wide over a 250-pixel template gives dx 50 to each growing
    // control's rule. A window below the template size gives 0.
    const int dx = std::max(0, window_->width() - templateSize_.width());
    const int dy = std::max(0, window_->height() - templateSize_.height());
    for (Control& c : controls_) {
        if (c.desc.resize == gui::Fixed || !c.widget) continue;
        const raster::Rect r = gui::followSize(c.place, c.desc.resize, dx, dy);
        c.widget->setGeometry(r.x, r.y, r.width, r.height);
        // Only a control that may grow needs its text fitted again.
        if (c.desc.resize & (gui::GrowWidth | gui::GrowHeight)) fitText(c.widget);
    }
    // The procedure hears of sizes only while it runs, not of the resizes made while building.
    if (started_ && !ended_) proc_.onSize(*this, window_->width(), window_->height());
}

void QtDialog::connectControl(Control& c) {
    const int id = c.desc.id;
    QWidget* w = c.widget;
    switch (c.desc.kind) {
    case gui::ControlKind::PushButton:
    case gui::ControlKind::DefaultPushButton:
    case gui::ControlKind::RadioButton:
    case gui::ControlKind::CheckBox:
        // Check boxes and radios report clicks as push buttons do. Qt's clicked signal comes from
        // the user, not from setChecked.
        QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, window_,
                         [this, id] { send(id, gui::ButtonClicked); });
        break;
    case gui::ControlKind::Edit:
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            QObject::connect(line, &QLineEdit::textChanged, window_, [this, id] {
                // Silent while the program sets the text; setText sends its own single EditChange
                // afterwards.
                if (!programChange_) send(id, gui::EditChange);
            });
        } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
            QObject::connect(multi, &QPlainTextEdit::textChanged, window_, [this, id] {
                if (!programChange_) send(id, gui::EditChange);
            });
        }
        break;
    case gui::ControlKind::ListBox: {
        auto* list = static_cast<QListWidget*>(w);
        // Once the selection is in place: a click makes the row current before it selects it.
        QObject::connect(list, &QListWidget::itemSelectionChanged, window_, [this, id] {
            if (!programChange_) send(id, gui::ListSelChange);
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, window_,
                         [this, id] { send(id, gui::ListDoubleClick); });
        break;
    }
    default:
        break;
    }
}

void QtDialog::place(const gui::DialogTemplate& dialogTemplate, gui::Window* owner) {
    switch (dialogTemplate.placement) {
    case gui::Placement::FromOwner:
        // The template's x and y are dialog units from the owner's client area's top-left corner.
        // With no client widget, the window stays where Qt puts it.
        if (QWidget* client = ownerClientWidget(owner)) {
            window_->move(client->mapToGlobal(
                QPoint(units_.toPixelsX(dialogTemplate.x), units_.toPixelsY(dialogTemplate.y))));
        }
        break;
    case gui::Placement::CenteredOnScreen: {
        QScreen* screen = window_->screen();
        if (!screen) break;
        const QRect area = screen->availableGeometry();
        // Centred in the screen's available area, which leaves out the desktop's panels.
        window_->move(area.center() - QPoint(window_->width() / 2, window_->height() / 2));
        break;
    }
    case gui::Placement::CenteredOnOwner:
        break;  // QDialog centres itself over its parent, or on the screen without one
    }
}

int QtDialog::run() {
    started_ = true;
    // onInit returning true asks for the default focus: the first enabled tab stop.
    if (proc_.onInit(*this)) focusFirstTabStop();
    // If the procedure ended the dialog inside onInit, it is never shown, but onDestroy still
    // comes.
    if (ended_) {
        proc_.onDestroy(*this);
        return result_;
    }

    window_->setWindowModality(Qt::ApplicationModal);
    window_->show();
    window_->raise();
    window_->activateWindow();
    // Our own loop, not QDialog::exec: hiding the dialog must not end it.
    QEventLoop loop;
    loop_ = &loop;
    // exec returns when end exits the loop. The procedure's onDestroy then comes before the window
    // is hidden.
    if (!ended_) loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
    proc_.onDestroy(*this);
    if (window_) window_->hide();
    return result_;
}

void QtDialog::focusFirstTabStop() {
    for (Control& c : controls_) {
        // Disabled tab stops are passed over; with none left, nothing gets the focus.
        if (gui::isTabStop(c.desc) && c.widget->isEnabled()) {
            // Radio groups are entered at their checked button.
            if (c.desc.kind == gui::ControlKind::RadioButton) {
                auto* button = static_cast<QAbstractButton*>(c.widget);
                if (QButtonGroup* group = button->group(); group && group->checkedButton()) {
                    group->checkedButton()->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
            c.widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void QtDialog::send(int id, int notification) {
    // Nothing reaches the procedure before run has started or after end, and that also drops
    // commands posted late.
    if (!started_ || ended_) return;
    proc_.onCommand(*this, id, notification);
}

void QtDialog::pressEnter() {
    // The current default: a focused push button, else the dialog's default button.
    for (const Control& c : controls_) {
        if (isPushButton(c.desc) && c.widget->hasFocus()) {
            send(c.desc.id, gui::ButtonClicked);
            return;
        }
    }
    // No default button: OK, as classic dialogs do.
    const int id = defaultButton_ != -1 ? defaultButton_ : gui::kIdOk;
    const Control* button = find(id);
    if (button && !button->widget->isEnabled()) {
        // Enter does nothing here; the user hears so.
        QApplication::beep();
        return;
    }
    // A default id with no control is still sent.
    send(id, gui::ButtonClicked);
}

// Escape, closing and QDialog's reject all come here, so the procedure sees each as Cancel
// clicked.
void QtDialog::cancel() { send(gui::kIdCancel, gui::ButtonClicked); }

void QtDialog::showSystemMenu(const QPoint& globalPosition) {
    if (!hasSystemMenu_ || ended_) return;
    QMenu menu(window_);
    // Close always comes first, then the added items in the order appended; an empty text gives a
    // separator.
    QAction* close = menu.addAction(QStringLiteral("Close"));
    close->setData(gui::kSysCommandClose);
    for (const SystemMenuItem& item : systemMenu_) {
        if (item.text.empty()) {
            menu.addSeparator();
        } else {
            menu.addAction(toQString(item.text))->setData(item.id);
        }
    }
    QAction* picked = menu.exec(globalPosition);
    // The menu runs its own loop, during which the dialog may have ended, so ended_ is checked
    // again.
    if (picked && !ended_) proc_.onSysCommand(*this, picked->data().toInt());
}

void QtDialog::controlEvent(const Control& control, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const gui::ControlKind kind = control.desc.kind;
        // Static controls report clicks only when asked to.
        const bool isStatic =
            kind == gui::ControlKind::Text || kind == gui::ControlKind::Icon || kind == gui::ControlKind::Picture;
        // A click counts only if the left button is released over the enabled control, so dragging
        // off first cancels it.
        if (isStatic && (control.desc.style & gui::NotifyParent) && mouse->button() == Qt::LeftButton &&
            control.widget->rect().contains(mouse->position().toPoint()) && control.widget->isEnabled()) {
            send(control.desc.id, gui::ButtonClicked);
        }
        return;
    }
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // A pop-up menu over the control does not take its focus away.
    if (reason == Qt::PopupFocusReason) return;
    // A mouse press moves the focus before any control sees the press: the
    // notifications of the move belong to that press's action.
    if (reason == Qt::MouseFocusReason && !pressCounted_) {
        ++userActions_;
        pressCounted_ = true;
    }
    const bool in = event->type() == QEvent::FocusIn;
    // Only edits and list boxes get focus notifications; focus changes on other kinds are only
    // counted.
    if (control.desc.kind == gui::ControlKind::Edit)
        send(control.desc.id, in ? gui::EditSetFocus : gui::EditKillFocus);
    else if (control.desc.kind == gui::ControlKind::ListBox)
        send(control.desc.id, in ? gui::ListSetFocus : gui::ListKillFocus);
}

// A linear search that returns the first control with that id.
QtDialog::Control* QtDialog::find(int id) {
    for (Control& c : controls_) {
        if (c.desc.id == id) return &c;
    }
    return nullptr;
}

const QtDialog::Control* QtDialog::find(int id) const {
    return const_cast<QtDialog*>(this)->find(id);
}

const QtDialog::Control* QtDialog::controlOf(const QObject* widget) const {
    // Walks up from the widget, so a viewport or any inner widget maps to the control holding it.
    // The walk stops at the dialog window.
    for (const QObject* o = widget; o; o = o->parent()) {
        for (const Control& c : controls_) {
            if (c.widget == o) return &c;
        }
        if (o == window_) break;
    }
    return nullptr;
}

QListWidget* QtDialog::listOf(int id) const {
    const Control* c = find(id);
    return c ? qobject_cast<QListWidget*>(c->widget) : nullptr;
}

QWidget* QtDialog::control(int id) const {
    const Control* c = find(id);
    return c ? c->widget : nullptr;
}

QWidget* QtDialog::controlAt(std::size_t index) const {
    return index < controls_.size() ? controls_[index].widget : nullptr;
}

std::string QtDialog::text(int id) const {
    const Control* c = find(id);
    if (!c) return {};
    if (auto* line = qobject_cast<QLineEdit*>(c->widget)) return fromQString(line->text());
    if (auto* multi = qobject_cast<QPlainTextEdit*>(c->widget)) {
        // The raw text: plain text would turn a no-break space into a space.
        QString raw = multi->document()->toRawText();
        raw.replace(QChar::ParagraphSeparator, u'\n');
        return toCrLf(fromQString(raw));
    }
    // Other kinds give the text last set, as the program gave it, rather than the widget's
    // displayed form.
    return c->text;
}

void QtDialog::setText(int id, std::string_view text) {
    Control* c = find(id);
    if (!c) return;
    if (c->desc.kind == gui::ControlKind::Picture) {
        // Never drawn: what a screen reader calls the picture.
        c->widget->setAccessibleName(toQString(text));
        c->text = std::string(text);
        return;
    }
    // Set around the Qt setters so the change signals they raise stay silent.
    programChange_ = true;
    if (auto* line = qobject_cast<QLineEdit*>(c->widget)) {
        line->setText(toQString(text));
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(c->widget)) {
        multi->setPlainText(toQString(fromCrLf(text)));
    } else if (auto* label = qobject_cast<QLabel*>(c->widget)) {
        label->setText(labelText(c->desc, toQString(text), label->buddy() != nullptr));
    } else if (auto* box = qobject_cast<QGroupBox*>(c->widget)) {
        box->setTitle(buttonText(c->desc, toQString(text)));
    } else if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) {
        button->setText(buttonText(c->desc, toQString(text)));
    }
    programChange_ = false;
    fitText(c->widget);
    c->text = std::string(text);
    // The control, and those this label names, are called by the new text.
    const QString spoken = toQString(gui::spokenText(c->desc, text));
    if (c->namedByText) c->widget->setAccessibleName(spoken);
    // The control's place in controls_, the index that other controls keep as labelIndex.
    const int index = static_cast<int>(c - controls_.data());
    for (Control& other : controls_) {
        if (other.labelIndex == index) other.widget->setAccessibleName(spoken);
    }
    // A change by the program is a change all the same, even to the same text.
    if (c->desc.kind == gui::ControlKind::Edit) send(id, gui::EditChange);
}

void QtDialog::setFocus(int id) {
    if (Control* c = find(id)) c->widget->setFocus(Qt::OtherFocusReason);
}

int QtDialog::focusedId() const {
    if (!window_) return -1;
    const Control* c = controlOf(window_->focusWidget());
    return c ? c->desc.id : -1;
}

void QtDialog::enable(int id, bool enabled) {
    if (Control* c = find(id)) c->widget->setEnabled(enabled);
}

bool QtDialog::isEnabled(int id) const {
    const Control* c = find(id);
    return c && c->widget->isEnabled();
}

void QtDialog::setDefaultButton(int id) {
    const Control* chosen = find(id);
    // Ignored for ids that are not push buttons; otherwise exactly one push button is marked
    // default.
    if (!chosen || !isPushButton(chosen->desc)) return;
    defaultButton_ = id;
    for (Control& c : controls_) {
        if (isPushButton(c.desc)) static_cast<QPushButton*>(c.widget)->setDefault(c.desc.id == id);
    }
}

void QtDialog::setAccessibleName(int id, std::string_view name) {
    Control* c = find(id);
    if (!c) return;
    // Cut loose from any label and from its own text, so a later setText on either leaves this
    // name alone.
    c->labelIndex = -1;
    c->namedByText = false;
    c->widget->setAccessibleName(toQString(name));
}

std::string QtDialog::accessibleName(int id) const {
    const Control* c = find(id);
    // Read through the accessibility interface, so it is the name a reader is given, whatever set
    // it.
    QAccessibleInterface* iface = c ? QAccessible::queryAccessibleInterface(c->widget) : nullptr;
    return iface ? fromQString(iface->text(QAccessible::Name)) : std::string();
}

bool QtDialog::isChecked(int id) const {
    const Control* c = find(id);
    auto* button = c ? qobject_cast<QAbstractButton*>(c->widget) : nullptr;
    return button && button->isCheckable() && button->isChecked();
}

void QtDialog::setFillColor(int id, raster::Rgb32 color) {
    Control* c = find(id);
    if (!c) return;
    QPalette palette = c->widget->palette();
    palette.setColor(QPalette::Window, QColor(raster::redOf(color), raster::greenOf(color), raster::blueOf(color)));
    c->widget->setPalette(palette);
    // Background autofill both paints the colour and, in fillColor, marks that one was set.
    c->widget->setAutoFillBackground(true);
}

std::optional<raster::Rgb32> QtDialog::fillColor(int id) const {
    const Control* c = find(id);
    if (!c || !c->widget->autoFillBackground()) return std::nullopt;
    const QColor color = c->widget->palette().color(QPalette::Window);
    return raster::rgb(static_cast<unsigned>(color.red()), static_cast<unsigned>(color.green()),
                       static_cast<unsigned>(color.blue()));
}

void QtDialog::setPicture(int id, const raster::Surface& picture) {
    Control* c = find(id);
    if (!c || c->desc.kind != gui::ControlKind::Picture) return;
    // A PictureView holds the picture itself. For a label, the surface is stored in the control so
    // picture() can hand it back.
    if (auto* view = dynamic_cast<PictureView*>(c->widget)) {
        view->setPicture(picture);
    } else if (auto* label = qobject_cast<QLabel*>(c->widget)) {
        // A built-in picture's control takes the new one's size, as it took the first's.
        c->picture = picture;
        label->setPixmap(QPixmap::fromImage(image_io::toQImage(picture)));
        label->resize(picture.width, picture.height);
    }
}

const raster::Surface* QtDialog::picture(int id) const {
    const Control* c = find(id);
    if (!c || c->desc.kind != gui::ControlKind::Picture) return nullptr;
    if (auto* view = dynamic_cast<PictureView*>(c->widget)) return view->picture();
    if (c->picture) return &*c->picture;
    // Until one is set, a label's picture is the template's named image.
    return gui::findImage(c->desc.image);
}

void QtDialog::setChecked(int id, bool checked) {
    Control* c = find(id);
    auto* button = c ? qobject_cast<QAbstractButton*>(c->widget) : nullptr;
    if (!button || !button->isCheckable()) return;
    // An exclusive group refuses to clear its checked button; the program may.
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive && !checked) group->setExclusive(false);
    button->setChecked(checked);
    if (exclusive && !checked) group->setExclusive(true);
}

int QtDialog::listAdd(int id, std::string_view text) {
    Control* c = find(id);
    auto* list = c ? qobject_cast<QListWidget*>(c->widget) : nullptr;
    if (!list) return -1;
    // Unsorted lists append; a sorted list inserts where sortedInsertPosition says. The position
    // is returned either way.
    int position = list->count();
    if (c->desc.style & gui::Sorted) {
        position = base::sortedInsertPosition(
            list->count(), [list](int i) { return fromQString(list->item(i)->text()); }, text);
    }
    programChange_ = true;
    list->insertItem(position, toQString(text));
    programChange_ = false;
    return position;
}

std::vector<int> QtDialog::listAddMany(int id, std::span<const std::string> texts) {
    Control* c = find(id);
    auto* list = c ? qobject_cast<QListWidget*>(c->widget) : nullptr;
    if (!list) return std::vector<int>(texts.size(), -1);
    std::vector<int> positions(texts.size());
    if (c->desc.style & gui::Sorted) {
        positions = base::sortedPositionsAfterAdding(
            list->count(), [list](int i) { return fromQString(list->item(i)->text()); }, texts);
    } else {
        // Unsorted, the texts follow the existing rows: three rows plus two texts give positions 3
        // and 4, inserted as one run at 3.
        std::iota(positions.begin(), positions.end(), list->count());
    }
    // By final place, each run of neighbouring places goes in with one insert,
    // so the view hears of a whole run at once; an empty list takes one run.
    std::vector<int> byPlace(texts.size());
    std::iota(byPlace.begin(), byPlace.end(), 0);
    std::sort(byPlace.begin(), byPlace.end(), [&positions](int a, int b) { return positions[a] < positions[b]; });
    programChange_ = true;
    // Runs go in from the lowest place up, so each place is already right once the rows before it
    // are in. A sorted list whose new places are 0, 2 and 4 takes three single inserts.
    for (std::size_t first = 0; first < byPlace.size();) {
        const int place = positions[byPlace[first]];
        QStringList run;
        std::size_t next = first;
        while (next < byPlace.size() && positions[byPlace[next]] == place + static_cast<int>(next - first)) {
            run.append(toQString(texts[byPlace[next++]]));
        }
        list->insertItems(place, run);
        first = next;
    }
    programChange_ = false;
    return positions;
}

void QtDialog::listDelete(int id, int position) {
    QListWidget* list = listOf(id);
    if (!list) return;
    programChange_ = true;
    // A negative position empties the list; a position past the last row is ignored.
    if (position < 0) {
        list->clear();
    } else if (position < list->count()) {
        delete list->takeItem(position);
    }
    programChange_ = false;
}

void QtDialog::listSelect(int id, int position) {
    QListWidget* list = listOf(id);
    if (!list) return;
    programChange_ = true;
    // An out-of-range position clears both the selection and the current row, so listSelection
    // then gives -1.
    if (position < 0 || position >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        list->setCurrentRow(position);
        list->scrollToItem(list->item(position));
    }
    programChange_ = false;
}

int QtDialog::listSelection(int id) const {
    QListWidget* list = listOf(id);
    if (!list) return -1;
    const int row = list->currentRow();
    // A current row that is not selected counts as no selection.
    return row >= 0 && list->item(row)->isSelected() ? row : -1;
}

int QtDialog::listCount(int id) const {
    QListWidget* list = listOf(id);
    return list ? list->count() : 0;
}

std::string QtDialog::listText(int id, int position) const {
    QListWidget* list = listOf(id);
    if (!list || position < 0 || position >= list->count()) return {};
    return fromQString(list->item(position)->text());
}

int QtDialog::width() const { return window_ ? window_->width() : 0; }
int QtDialog::height() const { return window_ ? window_->height() : 0; }

void QtDialog::resize(int width, int height) {
    // Fixed-size dialogs, whose minimum equals their maximum, ignore it.
    if (!window_ || window_->minimumSize() == window_->maximumSize()) return;
    // A size kept from a larger screen is cut to this one's.
    if (QScreen* screen = window_->screen()) {
        const QSize room = screen->availableGeometry().size();
        width = std::min(width, room.width());
        height = std::min(height, room.height());
    }
    // Example: asking for 2000 by 1500 on a 1920 by 1040 available area, with a 250 by 200
    // template, gives 1920 by 1040.
    window_->resize(std::max(width, templateSize_.width()), std::max(height, templateSize_.height()));
}

std::shared_ptr<gui::CommandPost> QtDialog::commandPost() {
    // Made once and shared, so every caller gets the same post.
    if (!post_) {
        // Queued to the window: Qt hands it to the dialog's thread, and drops it
        // if the window is gone by then. The post is closed before the window goes.
        DialogWindow* window = window_.data();
        post_ = std::make_shared<gui::CommandPost>([this, window](int id, int notification) {
            QMetaObject::invokeMethod(window, [this, id, notification] { send(id, notification); },
                                      Qt::QueuedConnection);
        });
    }
    return post_;
}

void QtDialog::end(int result) {
    // The post is closed on every call, even a repeated one. The rest runs once, so the first
    // result stands.
    if (post_) post_->close();
    if (ended_) return;
    ended_ = true;
    result_ = result;
    // Stopped timers stay in the map until the destructor clears it.
    for (auto& [id, timer] : timers_) timer->stop();
    // Called inside onInit there is no loop yet; run then sees ended_ and returns without showing
    // the window.
    if (loop_) loop_->exit(0);
}

void QtDialog::setVisible(bool visible) {
    if (!window_) return;
    window_->setVisible(visible);
    if (visible) {
        window_->raise();
        window_->activateWindow();
    }
}

bool QtDialog::isVisible() const { return window_ && window_->isVisible(); }
bool QtDialog::isMinimized() const { return window_ && window_->isMinimized(); }

void QtDialog::appendSystemMenuItem(std::string_view text, int id) {
    systemMenu_.push_back(SystemMenuItem{std::string(text), id});
}

void QtDialog::setIcon(std::string_view imageName) {
    const QIcon icon = iconFor(imageName);
    // An icon that cannot be found leaves the current one in place.
    if (window_ && !icon.isNull()) window_->setWindowIcon(icon);
}

void QtDialog::setTimer(int id, unsigned milliseconds) {
    // One QTimer per id, made on first use. Setting an existing id again restarts it with the new
    // interval.
    std::unique_ptr<QTimer>& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] {
            // A timeout that arrives after end reaches no one.
            if (!ended_) proc_.onTimer(*this, id);
        });
    }
    timer->start(static_cast<int>(milliseconds));
}

void QtDialog::killTimer(int id) {
    const auto found = timers_.find(id);
    if (found == timers_.end()) return;
    // It may be the timer whose signal is running now: let Qt delete it.
    QTimer* timer = found->second.release();
    timer->stop();
    timer->deleteLater();
    timers_.erase(found);
}

void QtDialog::acceptDroppedFiles(bool accept) {
    acceptsDrops_ = accept;
    if (window_) window_->setAcceptDrops(accept);
}

bool QtDialog::dragEvent(QEvent* event) {
    // Returns false, letting the event go on, when drops are off, the dialog has ended or the drag
    // holds no local file. Accepting on enter and move is what lets the drop happen.
    if (!acceptsDrops_ || ended_) return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    std::vector<std::string> paths;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
        }
    }
    if (paths.empty()) return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // Only the drop itself reaches the procedure and counts as a user action.
    if (event->type() == QEvent::Drop) {
        ++userActions_;
        proc_.onDropFiles(*this, paths);
    }
    return true;
}

}  // namespace vnk::qt
