#include "apps/mendrit/shell/outside_programs.h"

#include "apps/mendrit/document/editor_objects.h"
#include "base/file_io.h"
#include "base/files.h"
#include "base/process.h"
#include "core/game/game_settings.h"
#include "core/game/keys_page.h"
#include "platform/gui/backend.h"
#include "platform/gui/error_box.h"
#include "platform/gui/main_window.h"
#include "platform/gui/shell.h"

namespace vnk::mendrit {

namespace {
constexpr const char* kEditFiles = "EditFiles";
constexpr const char* kViewer = "fullscrn.exe";
constexpr const char* kFrameFile = "temp.raw";
constexpr const char* kGame = "kludro.exe";
constexpr std::size_t kPathRoom = 512;
// The help page is tens of kilobytes; a file far past that is not one.
constexpr std::size_t kHelpFileLimit = 16 * 1024 * 1024;
}  // namespace

void showFullScreen(EditorObjects& objects) {
    // temp.raw is written and deleted only inside EditFiles: anywhere else it
    // could be a file of the user's.
    const auto editFiles = base::resolveExisting(base::joinPath(objects.theme.startupFolder, kEditFiles));
    if (!editFiles || !base::folderExists(*editFiles) || !base::setCurrentDirectory(*editFiles)) return;

    const std::string frameFile = base::joinPath(*editFiles, kFrameFile);
    // Without the frame on disk the viewer would have nothing (or an old frame) to show.
    if (objects.frame.writeToFile(frameFile)) {
        const std::string viewer = base::joinPath(*editFiles, kViewer);
        gui::spawnAndWait(viewer, {viewer, kFrameFile});
    }
    base::deleteFile(frameFile);
}

void playGame(EditorObjects& objects) {
    const theme::Theme& theme = objects.theme;
    if (!theme.themeSaved) {
        gui::showError("You must save your theme before playing.");
        return;
    }
    const std::string themePath = theme.themeFolder + theme.getThemeFileName();
    // The form on disk; the path travels as one argument, blanks and all.
    const std::string argument = base::shortPath(themePath, kPathRoom).value_or(themePath);
    // The game is only ever started from the game folder: when that cannot be
    // made current, whatever folder is current (perhaps a downloaded theme's)
    // must not supply a kludro.exe. Like a game that cannot be started, nothing is shown.
    if (!base::setCurrentDirectory(theme.startupFolder)) return;
    if (gui::spawnAndWait(kGame, {kGame, argument}) == 0) gui::showError("Unable to load theme.");
}

void showHelpTopics(EditorObjects& objects) {
    // Found without regard to case, as the viewer and the game are; a missing
    // file is handed on as named, for the help viewer to report.
    const std::string named = base::joinPath(objects.theme.startupFolder, "EditFiles/edithelp.hlp");
    const std::string helpFile = base::resolveExisting(named).value_or(named);
    const base::FileContents html = base::readFileBytes(helpFile, kHelpFileLimit);
    if (!html.ok() || html.longer) {
        gui::showHelp(objects.window, helpFile);
        return;
    }
    // The game's keys as the player set them in the game folder's Kludro.cfg.
    const game::GameSettings game =
        game::readGameSettings(base::joinPath(objects.theme.startupFolder, game::GameSettings::kFileName));
    gui::showHelp(objects.window, helpFile, game::withKeysInUse(html.bytes, game.controls));
}

}  // namespace vnk::mendrit
