/*
 * Derives a spoken name for each control in a dialog template, index for index. An explicit
 * accessibleName wins. Controls that show their own text are named by it with mnemonic marks
 * removed. Edit and list boxes take the text of a non-empty static text control immediately before
 * them in template order, recording its index. Any other control keeps a default-built name.
 */
#include "platform/gui/accessible_names.h"

namespace vnk::gui {

namespace {

bool namedByLabel(ControlKind kind) { return kind == ControlKind::Edit || kind == ControlKind::ListBox; }

bool namedByOwnText(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::GroupBox:
    case ControlKind::Text:
    case ControlKind::Icon:     // a picture's text is never drawn: it is what it is called
    case ControlKind::Picture:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string spokenText(const ControlTemplate& control, std::string_view text) {
    // With NoPrefix set, '&' is kept as written.
    const bool marks = (control.style & NoPrefix) == 0;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A lone '&' is dropped and "&&" gives one '&', so "Save &&Exit &Now" gives "Save &Exit
        // Now"; a trailing '&' is dropped.
        if (c == '&' && marks) {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        // '\r' is dropped and '\n' becomes a space, so "One\r\nTwo" reads "One Two".
        if (c == '\r') continue;
        out += c == '\n' ? ' ' : c;
    }
    return out;
}

std::vector<AccessibleName> accessibleNames(const DialogTemplate& dialogTemplate) {
    const std::vector<ControlTemplate>& controls = dialogTemplate.controls;
    std::vector<AccessibleName> names(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        if (!c.accessibleName.empty()) {
            names[i].name = c.accessibleName;
        } else if (namedByOwnText(c.kind)) {
            names[i].name = spokenText(c, c.text);
            names[i].ownText = true;
        } else if (namedByLabel(c.kind) && i > 0 && controls[i - 1].kind == ControlKind::Text &&
                   !controls[i - 1].text.empty()) {
            // The label's own style decides whether its '&' marks are removed.
            names[i].name = spokenText(controls[i - 1], controls[i - 1].text);
            names[i].labelIndex = static_cast<int>(i - 1);
        }
    }
    return names;
}

}  // namespace vnk::gui
