#pragma once

#include "platform/gui/menu.h"

#include <QKeySequence>

#include <functional>
#include <map>

class QAction;
class QMenuBar;

namespace vnk::qt {

// Fills a menu bar from a menu resource; each command item raises onCommand(id).
// Gives the item actions by id. Actions carry no shortcut: the window's
// accelerators send commands, so a key never fires twice.
std::map<int, QAction*> buildMenuBar(QMenuBar& bar, const gui::MenuResource& menu,
                                     const std::function<void(int)>& onCommand);

// The key sequence of an accelerator (Return also stands for the keypad's Enter).
QKeySequence keySequenceFor(gui::Key key, unsigned modifiers);

}  // namespace vnk::qt
