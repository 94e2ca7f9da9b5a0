/*
 * Asks which of the theme's sounds a given file is. The media rows after the music are listed, and
 * the first sound the theme has no file for yet is preselected. OK or a double-click stores the
 * chosen row's command, which askWhichSound returns; any other way out gives no answer.
 */
#include "apps/mendrit/shell/which_sound_dialog.h"

#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/dialog_templates.h"
#include "apps/mendrit/shell/editor_dialog.h"
#include "core/theme/theme_file.h"

namespace vnk::mendrit {

namespace {

// The sounds are the rows after the music.
constexpr int kFirstSoundRow = 1;

class WhichSoundProc : public EditorDialogProc {
public:
    WhichSoundProc(EditorObjects& objects, std::string fileName)
        : EditorDialogProc(objects), fileName_(std::move(fileName)) {}

    bool onInit(gui::Dialog& dialog) override {
        dialog.setText(kWhichSoundFile, "Which of the theme's sounds is \"" + fileName_ + "\"?");
        const auto names = objects_.theme.names.fields();
        int first = -1;
        // List index = row - kFirstSoundRow, and the name field is kFirstSoundField plus that
        // index. Row 1 is therefore list entry 0 and field kFirstSoundField.
        for (int row = kFirstSoundRow; row < kMediaRowCount; ++row) {
            dialog.listAdd(kWhichSoundList, kMediaRows[row].name);
            // The first sound the theme has none of yet is the likely one.
            const std::size_t field = theme::kFirstSoundField + static_cast<std::size_t>(row - kFirstSoundRow);
            if (first < 0 && names[field]->empty()) first = row - kFirstSoundRow;
        }
        // When every sound already has a name, first stays -1 and the first sound is selected
        // instead.
        dialog.listSelect(kWhichSoundList, first < 0 ? 0 : first);
        dialog.setFocus(kWhichSoundList);
        return false;
    }

    void onCommand(gui::Dialog& dialog, int id, int notification) override {
        // A double-click acts as OK, but only closes the dialog when accept takes the selection.
        // Other commands go to the base handling.
        if (id == kWhichSoundList && notification == gui::ListDoubleClick) {
            if (accept(dialog)) dialog.end(gui::kIdOk);
            return;
        }
        EditorDialogProc::onCommand(dialog, id, notification);
    }

    // Empty until accept succeeds; askWhichSound reads it after the dialog ends.
    std::optional<int> chosen;

protected:
    bool accept(gui::Dialog& dialog) override {
        const int picked = dialog.listSelection(kWhichSoundList);
        // No selection reads as a negative index, which keeps the dialog open and leaves chosen
        // empty.
        if (picked < 0) return false;
        // The list index is turned back into its media row by adding the row offset, and that
        // row's command is kept.
        chosen = kMediaRows[kFirstSoundRow + picked].command;
        return true;
    }

private:
    std::string fileName_;
};

}  // namespace

std::optional<int> askWhichSound(EditorObjects& objects, const std::string& fileName) {
    WhichSoundProc proc(objects, fileName);
    // The proc lives on this stack frame for the whole modal run. Any ending other than OK, such
    // as Cancel, gives no sound.
    if (gui::runDialog(whichSoundTemplate(), objects.window, proc) != gui::kIdOk) return std::nullopt;
    return proc.chosen;
}

}  // namespace vnk::mendrit
