#pragma once

namespace vnk::framework {

class CDialog;

// A member handler taking nothing, as a dialog's message map names it.
using CommandHandler = void (CDialog::*)();

// One row of a message map: a control's notification and the handler it runs.
struct CommandEntry {
    int id = 0;
    int notification = 0;
    CommandHandler handler = nullptr;
};

// Lets a derived dialog list its own members in a map of base-class handlers.
template <class Derived>
inline CommandHandler handler(void (Derived::*member)()) {
    return static_cast<CommandHandler>(member);
}

}  // namespace vnk::framework
