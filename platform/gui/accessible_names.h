#pragma once

#include "platform/gui/dialog_template.h"

#include <string>
#include <string_view>
#include <vector>

namespace vnk::gui {

// What a screen reader calls one control of a template.
struct AccessibleName {
    std::string name;      // empty: the control has none
    int labelIndex = -1;   // the static text the name is taken from, by index; -1: none
    bool ownText = false;  // the name is the control's own text, and follows it
};

// The names of a template's controls, by index, as the classic dialogs had
// them: a control's explicit accessibleName first; a push button, check box,
// radio button, group box, static text, icon or picture is called by its own
// text (a picture's is never drawn); an edit box or list box by the static
// text just before it in the template (its label), and has no name when the
// control before it is anything else.
std::vector<AccessibleName> accessibleNames(const DialogTemplate& dialogTemplate);

// A control's text as a screen reader says it: mnemonic marks taken out
// ("&&" is one '&'; kept as they are under NoPrefix), line breaks as blanks.
std::string spokenText(const ControlTemplate& control, std::string_view text);

}  // namespace vnk::gui
