/*
 * Dialog for the theme's two starting volumes. Both boxes are filled from the theme when it opens.
 * On OK, both values are checked against one limit and then applied together as one undo step, and
 * the preview is drawn again before the theme is marked changed.
 */
#include "apps/mendrit/shell/starting_volume_dialog.h"

#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/dialog_templates.h"
#include "apps/mendrit/shell/editor_dialog.h"
#include "apps/mendrit/shell/menu_state.h"
#include "core/scene/preview_renderer.h"
#include "platform/gui/error_box.h"

namespace vnk::mendrit {

namespace {

// The bound is inclusive: 64 is accepted and 65 refused.
constexpr unsigned kMaxVolume = 64;

class StartingVolumeProc : public EditorDialogProc {
public:
    using EditorDialogProc::EditorDialogProc;

    bool onInit(gui::Dialog& dialog) override {
        dialog.setNumber(kMusicVolumeValue, objects_.theme.getMusicVolume());
        dialog.setNumber(kSoundVolumeValue, objects_.theme.getSoundVolume());
        // Typing goes to the music volume, not to OK.
        dialog.setFocus(kMusicVolumeValue);
        return false;
    }

protected:
    bool accept(gui::Dialog& dialog) override {
        const unsigned music = dialog.number(kMusicVolumeValue);
        const unsigned sound = dialog.number(kSoundVolumeValue);
        // If either value is out of range, neither is applied. Returning false leaves the dialog
        // open for another try.
        if (music > kMaxVolume || sound > kMaxVolume) {
            gui::showError("Volume level must be between 0 and 64");
            return false;
        }
        // Created before either setter, so both volume changes fall under the one step named
        // "Starting Volume".
        UndoStep step(objects_, "Starting Volume");
        objects_.theme.setMusicVolume(music);
        objects_.theme.setSoundVolume(sound);
        renderPreview(objects_);
        markThemeChanged(objects_);
        return true;
    }
};

}  // namespace

void runStartingVolumeDialog(EditorObjects& objects) {
    runEditorDialog<StartingVolumeProc>(startingVolumeTemplate(), objects);
}

}  // namespace vnk::mendrit
