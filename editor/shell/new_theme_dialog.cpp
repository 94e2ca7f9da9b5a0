/*
 * Runs the dialog that names a new theme. If validateThemeName rejects the name, OK keeps the
 * dialog open with focus in the box. An accepted name creates the theme through newTheme, enables
 * the theme commands, marks the theme changed and closes the dialog.
 */
#include "editor/shell/new_theme_dialog.h"

#include "editor/document/editor_objects.h"
#include "editor/document/theme_workspace.h"
#include "editor/shell/command_ids.h"
#include "editor/shell/dialog_templates.h"
#include "editor/shell/menu_state.h"
#include "platform/dialog.h"
#include "platform/main_window.h"

namespace vnk::editor {

namespace {

class NewThemeProc : public platform::DialogProc {
public:
    explicit NewThemeProc(EditorObjects& objects) : objects_(objects) {}

    bool onInit(platform::Dialog& dialog) override {
        dialog.setFocus(kNewThemeName);
        return false;
    }

    void onCommand(platform::Dialog& dialog, int id, int notification) override {
        if (notification != platform::ButtonClicked) return;
        if (id == platform::kIdOk) {
            // The name is read in full, with no cut as in the description box.
            const std::string name = dialog.text(kNewThemeName);
            if (!Theme::validateThemeName(name)) {
                dialog.setFocus(kNewThemeName);
                return;
            }
            // Whatever newTheme decides (it may be told not to overwrite),
            // the theme now exists as far as the menu goes.
            newTheme(objects_, name);
            // The theme commands are enabled even if a theme was already open, and the new theme
            // starts out unsaved.
            enableThemeCommands(objects_, true);
            markThemeChanged(objects_);
            dialog.end(platform::kIdOk);
        } else if (id == platform::kIdCancel) {
            dialog.end(platform::kIdCancel);
        }
    }

private:
    EditorObjects& objects_;
};

}  // namespace

void runNewThemeDialog(EditorObjects& objects) {
    NewThemeProc proc(objects);
    platform::runDialog(newThemeTemplate(), objects.window, proc);
}

}  // namespace vnk::editor
