/*
 * Handles the main window's messages: it paints the frame and settings panel, asks before quitting
 * with unsaved changes, and routes menu commands, dropped files and the watcher's timer into the
 * shell. A busy flag is held for the length of each command, drop or watcher look, so drops and
 * looks do not start while another of these runs inside a nested message loop. Commands themselves
 * are not held back. dispatchCommand maps each command id to its handler.
 */
#include "apps/mendrit/shell/main_window_proc.h"

#include "apps/mendrit/shell/about_box.h"
#include "apps/mendrit/shell/check_theme.h"
#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/description_dialog.h"
#include "apps/mendrit/shell/dropped_files.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "apps/mendrit/shell/export_package.h"
#include "apps/mendrit/shell/font_options_dialog.h"
#include "apps/mendrit/shell/import_picture.h"
#include "apps/mendrit/shell/listen_dialog.h"
#include "apps/mendrit/shell/media_commands.h"
#include "apps/mendrit/shell/outside_programs.h"
#include "apps/mendrit/shell/settings_panel.h"
#include "apps/mendrit/shell/starting_volume_dialog.h"
#include "apps/mendrit/shell/theme_commands.h"
#include "apps/mendrit/shell/transparency_dialog.h"
#include "apps/mendrit/shell/undo_commands.h"
#include "platform/gui/message_box.h"

namespace vnk::mendrit {

void EditorWindowProc::onPaint(gui::MainWindow& window, const raster::Rect& invalid) {
    // The frame is painted first, then the settings panel over it.
    paintFrame(shell_.objects.frame, &window, invalid);
    drawSettingsPanel(shell_.objects.theme, &window);
}

void EditorWindowProc::onClose(gui::MainWindow& window) {
    // Only an unsaved theme asks, and any answer other than Yes leaves the window open.
    if (!shell_.objects.theme.themeSaved &&
        gui::messageBox(&window, "Your theme has not been saved.\nQuit the program?", "Exit", gui::Icon::None,
                        gui::Buttons::YesNo) != gui::Answer::Yes) {
        return;
    }
    window.destroy();
}

// The quit message carries 1 as the loop's exit code.
void EditorWindowProc::onDestroy(gui::MainWindow& window) { window.postQuit(1); }

namespace {
// Set while it lives; what it held before comes back.
class BusyFlag {
public:
    // The old value is kept so that, when an inner flag ends, it restores true and not false.
    explicit BusyFlag(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = before_; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag_;
    bool before_;
};
}  // namespace

void EditorWindowProc::onCommand(gui::MainWindow&, int id) {
    // A command runs even when busy_ is already set, as from a dialog's own loop; the flag only
    // tells drops and looks to stay out.
    BusyFlag busy(busy_);
    dispatchCommand(shell_, id);
}

void EditorWindowProc::onFilesDropped(gui::MainWindow&, const std::vector<std::string>& paths) {
    // A drop while a command's box is open waits for nothing: it is refused.
    if (busy_) return;
    BusyFlag busy(busy_);
    dropFiles(shell_, paths);
}

void EditorWindowProc::onTimer(gui::MainWindow&, int id) {
    // Other timers are ignored, and a look that falls while busy is skipped rather than queued.
    if (id != PictureWatcher::kTimerId || busy_) return;
    BusyFlag busy(busy_);
    shell_.watcher.look();
}

void dispatchCommand(EditorShell& shell, int id) {
    EditorObjects& objects = shell.objects;
    switch (id) {
    case kCmdOpen: openThemeCommand(shell); break;
    case kCmdNew: newThemeCommand(shell); break;
    case kCmdSave: saveThemeCommand(shell); break;
    case kCmdPlayGame: playGame(objects); break;
    case kCmdExit:
        if (shell.window()) shell.window()->close();
        break;
    case kCmdBackground:
    case kCmdBlocks:
    case kCmdGameWindow:
    case kCmdMusic:
    case kCmdPlaceBlockSound:
    case kCmdLinesSound:
    case kCmdFourLinesSound:
    case kCmdChangeLevelSound:
    case kCmdGameOverSound: chooseMedia(shell, id); break;
    case kCmdStartingVolume: runStartingVolumeDialog(objects); break;
    case kCmdTransparencyLevel: runTransparencyDialog(objects); break;
    case kCmdFontOptions: runFontOptionsDialog(objects); break;
    case kCmdDescription: runDescriptionDialog(objects); break;
    case kCmdFullScreen: showFullScreen(objects); break;
    case kCmdHelpTopics: showHelpTopics(objects); break;
    case kCmdAbout: showAboutBox(); break;
    case kCmdImportPicture: importPictureCommand(shell); break;
    case kCmdCheckTheme: checkThemeCommand(shell); break;
    case kCmdExportPackage: exportPackageCommand(shell); break;
    case kCmdUndo: undoCommand(shell); break;
    case kCmdRedo: redoCommand(shell); break;
    case kCmdListen: runListenDialog(shell); break;
    default:
        // A recent-theme id maps to its index by subtracting kCmdRecentTheme1, so the first recent
        // item opens entry 0; any other id does nothing.
        if (id >= kCmdRecentTheme1 && id < kCmdRecentTheme1 + kRecentThemeCount) {
            openRecentTheme(shell, id - kCmdRecentTheme1);
        }
        break;
    }
}

}  // namespace vnk::mendrit
