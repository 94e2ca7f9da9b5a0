/*
 * Runs the Description dialog over the theme. On opening, the text box is filled with the theme's
 * current description. On OK, the text is read back and refused, with the focus returned to the
 * box, when it cannot be read or is too long. Otherwise it is stored as one undoable step named
 * "Description".
 */
#include "apps/mendrit/shell/description_dialog.h"

#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/dialog_templates.h"
#include "apps/mendrit/shell/editor_dialog.h"
#include "apps/mendrit/shell/menu_state.h"
#include "platform/gui/error_box.h"

#include <optional>
#include <string>

namespace vnk::mendrit {

namespace {

// Enough of the box to tell a text over the limit.
constexpr std::size_t kReadLength = 254;

class DescriptionProc : public EditorDialogProc {
public:
    using EditorDialogProc::EditorDialogProc;

    bool onInit(gui::Dialog& dialog) override {
        dialog.setRecordText(kDescriptionText, objects_.theme.getDescription());
        dialog.setFocus(kDescriptionText);
        return false;
    }

protected:
    bool accept(gui::Dialog& dialog) override {
        // One byte a character; line breaks come as carriage return and line
        // feed: two characters each.
        std::string refusal;
        const std::optional<std::string> typed = dialog.recordText(kDescriptionText, &refusal);
        if (!typed) {
            gui::showError(refusal);
            dialog.setFocus(kDescriptionText);
            return false;
        }
        // Only the first kReadLength characters are compared. That is enough to go past the limit
        // named in the error, so a 300-character text is cut to 254 and still refused rather than
        // stored cut short.
        const std::string text = typed->substr(0, kReadLength);
        if (text.size() > theme::Theme::kMaxDescriptionLength) {
            gui::showError("Your description cannot be longer than 250 characters.");
            dialog.setFocus(kDescriptionText);
            return false;
        }
        // The step is opened before the change so that its snapshot holds the old description. It
        // is kept when accept returns, after setDescription.
        UndoStep step(objects_, "Description");
        markThemeChanged(objects_);
        objects_.theme.setDescription(text);
        return true;
    }
};

}  // namespace

void runDescriptionDialog(EditorObjects& objects) {
    runEditorDialog<DescriptionProc>(descriptionTemplate(), objects);
}

}  // namespace vnk::mendrit
