/*
 * Runs the dialog for the theme's starting music and sound volumes. The boxes open with the
 * theme's values. OK refuses either value above 64 and keeps the dialog open; otherwise it stores
 * both, redraws the preview and marks the theme changed.
 */
#include "editor/shell/starting_volume_dialog.h"

#include "editor/document/editor_objects.h"
#include "editor/preview/preview_renderer.h"
#include "editor/shell/command_ids.h"
#include "editor/shell/dialog_templates.h"
#include "editor/shell/menu_state.h"
#include "platform/dialog.h"
#include "platform/main_window.h"
#include "platform/error_box.h"

namespace vnk::editor {

namespace {

// The highest volume either box accepts; the range is 0 to 64 inclusive.
constexpr unsigned kMaxVolume = 64;

class StartingVolumeProc : public platform::DialogProc {
public:
    explicit StartingVolumeProc(EditorObjects& objects) : objects_(objects) {}

    bool onInit(platform::Dialog& dialog) override {
        dialog.setNumber(kMusicVolumeValue, objects_.theme.getMusicVolume());
        dialog.setNumber(kSoundVolumeValue, objects_.theme.getSoundVolume());
        return true;
    }

    void onCommand(platform::Dialog& dialog, int id, int notification) override {
        if (notification != platform::ButtonClicked) return;
        if (id == platform::kIdOk) {
            const unsigned music = dialog.number(kMusicVolumeValue);
            const unsigned sound = dialog.number(kSoundVolumeValue);
            // The values are unsigned, so one upper check covers both ends: 65 is refused, while
            // 64 and 0 pass.
            if (music > kMaxVolume || sound > kMaxVolume) {
                platform::showError("Volume level must be between 0 and 64");
                return;
            }
            // Both values are stored only after both pass, so a refusal leaves the theme as it
            // was.
            objects_.theme.setMusicVolume(music);
            objects_.theme.setSoundVolume(sound);
            renderPreview(objects_);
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

void runStartingVolumeDialog(EditorObjects& objects) {
    StartingVolumeProc proc(objects);
    platform::runDialog(startingVolumeTemplate(), objects.window, proc);
}

}  // namespace vnk::editor
