#include "platform/qt/qt_menu_bar.h"

#include "platform/qt/qt_text.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace vnk::platform::qt {

namespace {

using CommandSink = std::function<void(int)>;

QAction* addCommand(QWidget& menu, const MenuItem& item, const CommandSink& onCommand) {
    // Qt shows the text after a tab as the right-aligned shortcut hint.
    auto* action = new QAction(toQString(item.text), &menu);
    action->setEnabled(!item.grayed);
    const int id = item.id;
    QObject::connect(action, &QAction::triggered, action, [onCommand, id] { onCommand(id); });
    menu.addAction(action);
    return action;
}

void fillMenu(QMenu& menu, const std::vector<MenuItem>& items, const CommandSink& onCommand,
              std::map<int, QAction*>& actions) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            menu.addSeparator();
            break;
        case MenuItem::Kind::Popup: {
            QMenu* sub = menu.addMenu(toQString(item.text));
            fillMenu(*sub, item.items, onCommand, actions);
            break;
        }
        case MenuItem::Kind::Command:
            actions[item.id] = addCommand(menu, item, onCommand);
            break;
        }
    }
}

Qt::Key qtKey(Key key) {
    switch (key) {
    case Key::F1: return Qt::Key_F1;
    case Key::F10: return Qt::Key_F10;
    case Key::Escape: return Qt::Key_Escape;
    case Key::Return: return Qt::Key_Return;
    case Key::Space: return Qt::Key_Space;
    default: break;
    }
    const int letter = static_cast<int>(key) - static_cast<int>(Key::A);
    return static_cast<Qt::Key>(Qt::Key_A + letter);
}

}  // namespace

std::map<int, QAction*> buildMenuBar(QMenuBar& bar, const MenuResource& menu, const CommandSink& onCommand) {
    std::map<int, QAction*> actions;
    for (const MenuItem& item : menu.bar) {
        switch (item.kind) {
        case MenuItem::Kind::Popup: {
            QMenu* popup = bar.addMenu(toQString(item.text));
            fillMenu(*popup, item.items, onCommand, actions);
            break;
        }
        case MenuItem::Kind::Command:
            actions[item.id] = addCommand(bar, item, onCommand);
            break;
        case MenuItem::Kind::Separator:
            bar.addSeparator();
            break;
        }
    }
    return actions;
}

QKeySequence keySequenceFor(Key key, unsigned modifiers) {
    Qt::KeyboardModifiers mods;
    if (modifiers & Ctrl) mods |= Qt::ControlModifier;
    if (modifiers & Alt) mods |= Qt::AltModifier;
    if (modifiers & Shift) mods |= Qt::ShiftModifier;
    return QKeySequence(QKeyCombination(mods, qtKey(key)));
}

}  // namespace vnk::platform::qt
