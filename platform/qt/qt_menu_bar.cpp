/*
 * Builds Qt menus from a menu resource. buildMenuBar walks the bar's top items, and fillMenu
 * recurses into popups. addCommand makes one QAction per command item, tags it for screen readers
 * and wires it to call the sink with the item's id. Every command action, however deeply nested,
 * lands in one id map. keySequenceFor turns a kit key and modifier bits into the QKeySequence an
 * accelerator uses.
 */
#include "platform/qt/qt_menu_bar.h"

#include "platform/qt/qt_menu_accessible.h"
#include "platform/qt/qt_text.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace vnk::qt {

namespace {

using CommandSink = std::function<void(int)>;

QAction* addCommand(QWidget& menu, const gui::MenuItem& item, const CommandSink& onCommand) {
    // Qt shows the text after a tab as the right-aligned shortcut hint.
    auto* action = new QAction(toQString(item.text), &menu);
    // A grayed item starts disabled, and Qt then never emits triggered for it.
    action->setEnabled(!item.grayed);
    describeMenuItem(*action);
    const int id = item.id;
    // The lambda keeps its own copies of the sink and id, so it does not depend on the resource;
    // with the action as context, the connection ends with the action.
    QObject::connect(action, &QAction::triggered, action, [onCommand, id] { onCommand(id); });
    menu.addAction(action);
    return action;
}

void fillMenu(QMenu& menu, const std::vector<gui::MenuItem>& items, const CommandSink& onCommand,
              std::map<int, QAction*>& actions) {
    for (const gui::MenuItem& item : items) {
        switch (item.kind) {
        case gui::MenuItem::Kind::Separator: menu.addSeparator(); break;
        case gui::MenuItem::Kind::Popup: {
            QMenu* sub = menu.addMenu(toQString(item.text));
            fillMenu(*sub, item.items, onCommand, actions);
            break;
        }
        // A repeated id overwrites the earlier map entry, but the earlier action stays in the menu
        // and still sends its command.
        case gui::MenuItem::Kind::Command: actions[item.id] = addCommand(menu, item, onCommand); break;
        }
    }
}

Qt::Key qtKey(gui::Key key) {
    switch (key) {
    case gui::Key::F1: return Qt::Key_F1;
    case gui::Key::F10: return Qt::Key_F10;
    case gui::Key::Escape: return Qt::Key_Escape;
    case gui::Key::Return: return Qt::Key_Return;
    case gui::Key::Space: return Qt::Key_Space;
    default: break;
    }
    // Any key not listed above is taken as a letter: its offset from gui::Key::A is added to
    // Qt::Key_A, so A+2 gives Key_C.
    const int letter = static_cast<int>(key) - static_cast<int>(gui::Key::A);
    return static_cast<Qt::Key>(Qt::Key_A + letter);
}

}  // namespace

std::map<int, QAction*> buildMenuBar(QMenuBar& bar, const gui::MenuResource& menu, const CommandSink& onCommand) {
    std::map<int, QAction*> actions;
    for (const gui::MenuItem& item : menu.bar) {
        switch (item.kind) {
        case gui::MenuItem::Kind::Popup: {
            QMenu* popup = bar.addMenu(toQString(item.text));
            fillMenu(*popup, item.items, onCommand, actions);
            break;
        }
        // Command items may also sit directly on the bar, not only inside popups.
        case gui::MenuItem::Kind::Command: actions[item.id] = addCommand(bar, item, onCommand); break;
        case gui::MenuItem::Kind::Separator: bar.addSeparator(); break;
        }
    }
    return actions;
}

QKeySequence keySequenceFor(gui::Key key, unsigned modifiers) {
    Qt::KeyboardModifiers mods;
    // Modifiers are bit flags: Ctrl|Shift with N gives the sequence Ctrl+Shift+N.
    if (modifiers & gui::Ctrl) mods |= Qt::ControlModifier;
    if (modifiers & gui::Alt) mods |= Qt::AltModifier;
    if (modifiers & gui::Shift) mods |= Qt::ShiftModifier;
    return QKeySequence(QKeyCombination(mods, qtKey(key)));
}

}  // namespace vnk::qt
