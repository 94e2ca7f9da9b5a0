#include "apps/mendrit/shell/transparency_dialog.h"

#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/dialog_templates.h"
#include "apps/mendrit/shell/editor_dialog.h"
#include "apps/mendrit/shell/menu_state.h"
#include "core/scene/preview_renderer.h"
#include "platform/gui/message_box.h"

namespace vnk::mendrit {

namespace {

constexpr unsigned kMaxLevel = 255;

class TransparencyProc : public EditorDialogProc {
public:
    using EditorDialogProc::EditorDialogProc;

    // The box starts empty: the level in use is in the settings panel.
    bool onInit(gui::Dialog& dialog) override {
        dialog.setFocus(kLevelValue);
        return false;
    }

    void onCommand(gui::Dialog& dialog, int id, int notification) override {
        if (notification != gui::ButtonClicked) return;
        if (id == kLevelApply) {
            apply(dialog);
        } else if (id == gui::kIdOk || id == gui::kIdCancel) {
            // Esc and the close box leave as Ok does: applied levels stay.
            dialog.end(id);
        }
    }

private:
    void apply(gui::Dialog& dialog) {
        const unsigned level = dialog.number(kLevelValue);
        if (level > kMaxLevel) {
            gui::messageBox(objects_.window, "Value must be an integer between 0 and 255", "Error", gui::Icon::Error,
                            gui::Buttons::Ok);
        } else {
            UndoStep step(objects_, "Transparency");
            markThemeChanged(objects_);
            objects_.theme.setWindowTransparency(level);
            renderPreview(objects_);
        }
        // Stays open so the user can try several levels.
        dialog.setFocus(kLevelValue);
    }
};

}  // namespace

void runTransparencyDialog(EditorObjects& objects) {
    runEditorDialog<TransparencyProc>(transparencyTemplate(), objects);
}

}  // namespace vnk::mendrit
