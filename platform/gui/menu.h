#pragma once

#include <string>
#include <vector>

namespace vnk::gui {

// A menu resource: the bar holds pop-ups; a pop-up holds items, separators and pop-ups.
struct MenuItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    std::string text;  // "&New\tCtrl+N": the part after the tab is the right-aligned hint
    int id = 0;
    bool grayed = false;
    std::vector<MenuItem> items;  // for pop-ups

    static MenuItem command(std::string text, int id, bool grayed = false) {
        return MenuItem{Kind::Command, std::move(text), id, grayed, {}};
    }
    static MenuItem separator() { return MenuItem{Kind::Separator, {}, 0, false, {}}; }
    static MenuItem popup(std::string text, std::vector<MenuItem> items) {
        return MenuItem{Kind::Popup, std::move(text), 0, false, std::move(items)};
    }
};

struct MenuResource {
    std::vector<MenuItem> bar;  // top-level pop-ups, in menu-bar order
};

enum class Key {
    F1, F10, Escape, Return, Space,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

enum Modifier : unsigned { NoModifier = 0, Ctrl = 1, Alt = 2, Shift = 4 };

struct Accelerator {
    Key key;
    unsigned modifiers;  // Modifier bits
    int command;
};

using AcceleratorTable = std::vector<Accelerator>;

// Finds the menu item of an id anywhere in the resource.
const MenuItem* findMenuItem(const MenuResource& menu, int id);

// Which command a key press raises, or 0. Looks only at the table; the window
// checks the item's state before sending it.
int acceleratorCommand(const AcceleratorTable& table, Key key, unsigned modifiers);

}  // namespace vnk::gui
