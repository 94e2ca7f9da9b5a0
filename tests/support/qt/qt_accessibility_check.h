#pragma once

#include "platform/gui/accessible_names.h"
#include "platform/qt/qt_dialog.h"

#include <QAccessible>
#include <QWidget>

#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vnk::qt::testing {

// One control as a screen reader gets it: role, name, and the name of the
// group that holds it ("" when it stands in the dialog itself).
struct SpokenControl {
    SpokenControl(QAccessible::Role r = QAccessible::NoRole, std::string n = {}, std::string g = {})
        : role(r), name(std::move(n)), group(std::move(g)) {}
    QAccessible::Role role;
    std::string name;
    std::string group;
    bool operator==(const SpokenControl&) const = default;
};

inline SpokenControl spokenControl(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface) return {};
    SpokenControl spoken{iface->role(), iface->text(QAccessible::Name).toStdString(), {}};
    if (QAccessibleInterface* parent = iface->parent(); parent && parent->role() == QAccessible::Grouping) {
        spoken.group = parent->text(QAccessible::Name).toStdString();
    }
    return spoken;
}

inline std::ostream& operator<<(std::ostream& out, const SpokenControl& c) {
    return out << "role 0x" << std::hex << static_cast<int>(c.role) << std::dec << " \"" << c.name << "\" in \""
               << c.group << "\"";
}

// What a reader or a keyboard user would trip over in a built dialog: a control
// that takes the focus and has no name, two of them with one name, two
// mnemonics on one letter.
inline std::vector<std::string> accessibilityFaults(const QtDialog& dialog, const gui::DialogTemplate& t) {
    std::vector<std::string> faults;
    std::map<std::string, int> names;
    std::map<char, std::string> letters;
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const gui::ControlTemplate& c = t.controls[i];
        if (gui::takesFocus(c.kind)) {
            const std::string name = spokenControl(dialog.controlAt(i)).name;
            if (name.empty()) faults.push_back("control " + std::to_string(c.id) + " has no name");
            if (!name.empty() && names[name]++ == 1) faults.push_back("two controls are called \"" + name + "\"");
        }
        if (c.style & gui::NoPrefix) continue;
        for (std::size_t k = 0; k + 1 < c.text.size(); ++k) {
            if (c.text[k] != '&') continue;
            if (c.text[k + 1] == '&') {
                ++k;
                continue;
            }
            const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(c.text[k + 1])));
            if (auto [at, fresh] = letters.emplace(letter, c.text); !fresh) {
                faults.push_back("\"" + at->second + "\" and \"" + c.text + "\" share a mnemonic");
            }
            break;
        }
    }
    return faults;
}

}  // namespace vnk::qt::testing
