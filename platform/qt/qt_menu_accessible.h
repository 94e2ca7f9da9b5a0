#pragma once

#include <QString>

class QAction;
class QKeySequence;

namespace vnk::qt {

// A command item of a menu as a screen reader gets it: called by its text
// without the mnemonic mark and without the hint after the tab, which Qt's
// own item would read out ("New", not "New\tCtrl+N"), and with the window's
// shortcuts for it as its key bindings. The action itself carries no
// shortcut, so a key never fires twice.
void describeMenuItem(QAction& action);
// One more shortcut of the window that sends the item's command.
void addKeyBinding(QAction& action, const QKeySequence& keys);

// The item's name as a reader says it.
QString menuItemName(const QString& text);

}  // namespace vnk::qt
