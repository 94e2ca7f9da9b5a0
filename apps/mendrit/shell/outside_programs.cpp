#include "apps/mendrit/shell/outside_programs.h"

#include "apps/mendrit/document/editor_objects.h"
#include "platform/gui/error_box.h"
#include "platform/system/files.h"
#include "platform/gui/main_window.h"
#include "platform/system/process.h"
#include "platform/gui/shell.h"

namespace vnk::editor {

namespace {
constexpr const char* kEditFiles = "EditFiles";
constexpr const char* kViewer = "fullscrn.exe";
constexpr const char* kFrameFile = "temp.raw";
constexpr const char* kGame = "kludro.exe";
constexpr std::size_t kPathRoom = 512;
}  // namespace

void showFullScreen(EditorObjects& objects) {
    // temp.raw is written and deleted only inside EditFiles: anywhere else it
    // could be a file of the user's.
    const auto editFiles = platform::resolveExisting(platform::joinPath(objects.theme.startupFolder, kEditFiles));
    if (!editFiles || !platform::folderExists(*editFiles) || !platform::setCurrentDirectory(*editFiles)) return;

    const std::string frameFile = platform::joinPath(*editFiles, kFrameFile);
    // Without the frame on disk the viewer would have nothing (or an old frame) to show.
    if (objects.frame.writeToFile(frameFile)) {
        const std::string viewer = platform::joinPath(*editFiles, kViewer);
        platform::spawnAndWait(viewer, {viewer, kFrameFile});
    }
    platform::deleteFile(frameFile);
}

void playGame(EditorObjects& objects) {
    const Theme& theme = objects.theme;
    if (!theme.themeSaved) {
        platform::showError("You must save your theme before playing.");
        return;
    }
    const std::string themePath = theme.themeFolder + theme.getThemeFileName();
    // The form on disk; the path travels as one argument, blanks and all.
    const std::string argument = platform::shortPath(themePath, kPathRoom).value_or(themePath);
    // The game is only ever started from the game folder: when that cannot be
    // made current, whatever folder is current (perhaps a downloaded theme's)
    // must not supply a kludro.exe. Like a game that cannot be started, nothing is shown.
    if (!platform::setCurrentDirectory(theme.startupFolder)) return;
    if (platform::spawnAndWait(kGame, {kGame, argument}) == 0) platform::showError("Unable to load theme.");
}

void showHelpTopics(EditorObjects& objects) {
    // Found without regard to case, as the viewer and the game are; a missing
    // file is handed on as named, for the help viewer to report.
    const std::string helpFile = platform::joinPath(objects.theme.startupFolder, "EditFiles/edithelp.hlp");
    platform::showHelp(objects.window, platform::resolveExisting(helpFile).value_or(helpFile));
}

}  // namespace vnk::editor
