/*
 * Runs the new-theme dialog: the name typed in the box is read and checked, and only a valid name
 * reaches newTheme. After newTheme, the theme commands are enabled and the theme is marked
 * changed, so Save becomes usable.
 */
#include "apps/mendrit/shell/new_theme_dialog.h"

#include "apps/mendrit/document/show_status.h"
#include "apps/mendrit/document/theme_workspace.h"
#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/dialog_templates.h"
#include "apps/mendrit/shell/editor_dialog.h"
#include "apps/mendrit/shell/menu_state.h"
#include "platform/gui/error_box.h"

#include <optional>
#include <string>

namespace vnk::mendrit {

namespace {

class NewThemeProc : public EditorDialogProc {
public:
    using EditorDialogProc::EditorDialogProc;

    bool onInit(gui::Dialog& dialog) override {
        dialog.setFocus(kNewThemeName);
        return false;
    }

protected:
    // Returning false keeps the dialog open with the name box focused again, whether reading the
    // text or validating the name failed.
    bool accept(gui::Dialog& dialog) override {
        std::string refusal;
        const std::optional<std::string> typed = dialog.recordText(kNewThemeName, &refusal);
        if (!typed) gui::showError(refusal);
        // The check runs left to right, so validateThemeName is only reached when text was read,
        // and *typed is never taken from an empty optional.
        if (!typed || !showIfFailed(theme::Theme::validateThemeName(*typed))) {
            dialog.setFocus(kNewThemeName);
            return false;
        }
        // Whatever newTheme decides (it may be told not to overwrite),
        // the theme now exists as far as the menu goes.
        newTheme(objects_, *typed);
        enableThemeCommands(objects_, true);
        markThemeChanged(objects_);
        return true;
    }
};

}  // namespace

void runNewThemeDialog(EditorObjects& objects) {
    runEditorDialog<NewThemeProc>(newThemeTemplate(), objects);
}

}  // namespace vnk::mendrit
