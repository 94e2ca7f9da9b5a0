/*
 * Runs Export Theme Package as two busy steps on the saved theme's folder. The first is a check
 * whose verdict, with no errors and a good status, is passed on to the writer. The second writes
 * the package into a file the user picks. Each outcome is told in one message box, and any
 * refusal, cancel or failure returns before the next step.
 */
#include "apps/mendrit/shell/export_package.h"

#include "apps/mendrit/document/editor_objects.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "base/files.h"
#include "core/package/package_writer.h"
#include "core/theme/theme_check.h"
#include "platform/gui/busy_work.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/main_window.h"
#include "platform/gui/message_box.h"

namespace vnk::mendrit {

namespace {

constexpr const char* kCaption = "Export Theme Package";

void tell(const std::string& text, gui::Icon icon) {
    gui::messageBox(nullptr, text, kCaption, icon, gui::Buttons::Ok);
}

std::string findingLines(const std::vector<theme::Finding>& findings) {
    std::string lines;
    // Each finding starts a new line so the list can follow a sentence directly; no findings give
    // an empty string.
    for (const theme::Finding& finding : findings) lines += "\n" + theme::findingLine(finding);
    return lines;
}

}  // namespace

void exportPackageCommand(EditorShell& shell) {
    EditorObjects& objects = shell.objects;
    const theme::Theme& theme = objects.theme;
    // Grayed while unsaved; the package is made from the files on disk.
    if (!theme.themeSaved || theme.themeFolder.empty()) return;
    // Trailing slashes are dropped so the base name is the folder's own: "themes/Sky/" gives
    // "Sky", while a lone "/" is kept.
    std::string folder = theme.themeFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();

    package::PackResult verdict;
    gui::runBusy(objects.window, "Checking the theme...",
                 [&] { verdict = package::checkForPacking(shell.checker, folder); });
    // Errors are tested before the status, and a refusal lists every finding.
    if (verdict.hasErrors()) {
        tell("The theme cannot be packaged until these are put right:\n" + findingLines(verdict.findings),
             gui::Icon::Error);
        return;
    }
    if (!verdict.status) {
        tell(verdict.status.message(), gui::Icon::Error);
        return;
    }
    const std::string name = base::baseName(folder);
    const std::optional<std::string> path =
        gui::chooseFileToSave(objects.window, {"Theme Package (*.vnktheme)", "*.vnktheme", kCaption}, theme.startupFolder,
                              package::defaultPackageName(name));
    if (!path) return;

    package::PackResult packed;
    gui::runBusy(objects.window, "Writing the theme package...", [&] {
        packed = package::writePackage(shell.checker.codec(), folder, verdict, *path, theme.startupFolder);
    });
    if (!packed.status) {
        tell(packed.status.message(), gui::Icon::Error);
        return;
    }
    // Findings left after writing are appended and turn the plain notice into a warning.
    tell("The theme package " + *path + " is written." + findingLines(packed.findings),
         packed.findings.empty() ? gui::Icon::None : gui::Icon::Warning);
}

}  // namespace vnk::mendrit
