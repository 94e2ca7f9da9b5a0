#include "apps/mendrit/shell/export_package.h"

#include "apps/mendrit/document/editor_objects.h"
#include "base/files.h"
#include "core/package/package_preview.h"
#include "core/package/package_writer.h"
#include "core/theme/theme_check.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/main_window.h"
#include "platform/gui/message_box.h"

#include <algorithm>

namespace vnk::mendrit {

namespace {

constexpr const char* kCaption = "Export Theme Package";

void tell(EditorObjects& /*objects*/, const std::string& text, gui::Icon icon) {
    gui::messageBox(nullptr, text, kCaption, icon, gui::Buttons::Ok);
}

std::string findingLines(const std::vector<theme::Finding>& findings) {
    std::string lines;
    for (const theme::Finding& finding : findings) lines += "\n" + theme::findingLine(finding);
    return lines;
}

}  // namespace

void exportPackageCommand(EditorObjects& objects) {
    const theme::Theme& theme = objects.theme;
    // Grayed while unsaved; the package is made from the files on disk.
    if (!theme.themeSaved || theme.themeFolder.empty()) return;
    std::string folder = theme.themeFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();

    const std::vector<theme::Finding> findings = theme::checkThemePath(folder);
    if (std::any_of(findings.begin(), findings.end(),
                    [](const theme::Finding& f) { return f.severity == theme::Severity::Error; })) {
        tell(objects, "The theme cannot be packaged until these are put right:\n" + findingLines(findings),
             gui::Icon::Error);
        return;
    }
    const std::string name = base::baseName(folder);
    const std::optional<std::string> path =
        gui::chooseFileToSave(objects.window, {"Theme Package (*.vnktheme)", "*.vnktheme", kCaption}, theme.startupFolder,
                              package::defaultPackageName(name));
    if (!path) return;

    std::vector<std::string> problems;
    const std::optional<std::string> preview = package::themePreviewPng(folder, theme.startupFolder, problems);
    if (!preview) {
        std::string text = "The preview of the theme cannot be drawn:";
        for (const std::string& problem : problems) text += "\n" + problem;
        tell(objects, text, gui::Icon::Error);
        return;
    }
    const package::PackResult packed = package::packTheme(folder, *path, *preview);
    if (!packed.status) {
        tell(objects, packed.status.message(), gui::Icon::Error);
        return;
    }
    tell(objects, "The theme package " + *path + " is written." + findingLines(packed.findings),
         packed.findings.empty() ? gui::Icon::None : gui::Icon::Warning);
}

}  // namespace vnk::mendrit
