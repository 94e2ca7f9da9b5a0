/*
 * Looks up menu items and shortcut keys by linear search, so the first match in resource or table
 * order wins.
 */
#include "platform/gui/menu.h"

namespace vnk::gui {

namespace {
// Depth-first: a command inside a pop-up is found before later top-level items; separators and
// pop-ups never match an id.
const MenuItem* findIn(const std::vector<MenuItem>& items, int id) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Command && item.id == id) return &item;
        if (item.kind == MenuItem::Kind::Popup) {
            if (const MenuItem* found = findIn(item.items, id)) return found;
        }
    }
    return nullptr;
}
}  // namespace

const MenuItem* findMenuItem(const MenuResource& menu, int id) { return findIn(menu.bar, id); }

int acceleratorCommand(const AcceleratorTable& table, Key key, unsigned modifiers) {
    for (const Accelerator& a : table) {
        // Modifiers must be equal: Ctrl+Shift+Z does not match an entry for Ctrl+Z.
        if (a.key == key && a.modifiers == modifiers) return a.command;
    }
    return 0;
}

}  // namespace vnk::gui
