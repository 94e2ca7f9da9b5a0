/*
 * Runs the modal dialog for the theme's description. It opens with the current text and the cursor
 * in the box. OK cuts the text, refuses it when it is too long and keeps the dialog open;
 * otherwise it marks the theme changed, stores the text and closes.
 */
#include "editor/shell/description_dialog.h"

#include "editor/document/editor_objects.h"
#include "editor/shell/command_ids.h"
#include "editor/shell/dialog_templates.h"
#include "editor/shell/menu_state.h"
#include "platform/dialog.h"
#include "platform/main_window.h"
#include "platform/error_box.h"

namespace vnk::editor {

namespace {

// Enough of the box to tell a text over the limit.
constexpr std::size_t kReadLength = 254;

class DescriptionProc : public platform::DialogProc {
public:
    explicit DescriptionProc(EditorObjects& objects) : objects_(objects) {}

    bool onInit(platform::Dialog& dialog) override {
        dialog.setText(kDescriptionText, objects_.theme.getDescription());
        dialog.setFocus(kDescriptionText);
        return false;
    }

    void onCommand(platform::Dialog& dialog, int id, int notification) override {
        if (notification != platform::ButtonClicked) return;
        if (id == platform::kIdOk) {
            // Line breaks come as carriage return and line feed: two characters each.
            const std::string text = dialog.text(kDescriptionText).substr(0, kReadLength);
            // For example, 300 typed characters are cut to 254, which still exceeds the limit the
            // message names, so the text is refused rather than silently shortened.
            if (text.size() > Theme::kMaxDescriptionLength) {
                platform::showError("Your description cannot be longer than 250 characters.");
                dialog.setFocus(kDescriptionText);
                return;
            }
            // The theme is marked changed even when the new text equals the old one.
            markThemeChanged(objects_);
            objects_.theme.setDescription(text);
            dialog.end(platform::kIdOk);
        } else if (id == platform::kIdCancel) {
            dialog.end(platform::kIdCancel);
        }
    }

private:
    EditorObjects& objects_;
};

}  // namespace

void runDescriptionDialog(EditorObjects& objects) {
    DescriptionProc proc(objects);
    platform::runDialog(descriptionTemplate(), objects.window, proc);
}

}  // namespace vnk::editor
