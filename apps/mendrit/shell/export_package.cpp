#include "apps/mendrit/shell/export_package.h"

#include "apps/mendrit/document/editor_objects.h"
#include "core/package/package_preview.h"
#include "core/package/package_writer.h"
#include "core/theme/theme_check.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/main_window.h"
#include "platform/gui/message_box.h"
#include "platform/system/files.h"

#include <algorithm>

namespace vnk::editor {

namespace {

constexpr const char* kCaption = "Export Theme Package";

void tell(EditorObjects& /*objects*/, const std::string& text, platform::Icon icon) {
    platform::messageBox(nullptr, text, kCaption, icon, platform::Buttons::Ok);
}

std::string findingLines(const std::vector<theme::Finding>& findings) {
    std::string lines;
    for (const theme::Finding& finding : findings) lines += "\n" + theme::findingLine(finding);
    return lines;
}

}  // namespace

void exportPackageCommand(EditorObjects& objects) {
    const Theme& theme = objects.theme;
    // Grayed while unsaved; the package is made from the files on disk.
    if (!theme.themeSaved || theme.themeFolder.empty()) return;
    std::string folder = theme.themeFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();

    const std::vector<theme::Finding> findings = theme::checkThemePath(folder);
    if (std::any_of(findings.begin(), findings.end(),
                    [](const theme::Finding& f) { return f.severity == theme::Severity::Error; })) {
        tell(objects, "The theme cannot be packaged until these are put right:\n" + findingLines(findings),
             platform::Icon::Error);
        return;
    }
    const std::string name = platform::baseName(folder);
    const std::optional<std::string> path = platform::chooseFileToSave(
        objects.window, {"Theme Package (*.vnktheme)", "*.vnktheme"}, theme.startupFolder,
        package::defaultPackageName(name));
    if (!path) return;

    std::vector<std::string> problems;
    const std::optional<std::string> preview = package::themePreviewPng(folder, theme.startupFolder, problems);
    if (!preview) {
        std::string text = "The preview of the theme cannot be drawn:";
        for (const std::string& problem : problems) text += "\n" + problem;
        tell(objects, text, platform::Icon::Error);
        return;
    }
    const package::PackResult packed = package::packTheme(folder, *path, *preview);
    if (!packed.status) {
        tell(objects, packed.status.message(), platform::Icon::Error);
        return;
    }
    tell(objects, "The theme package " + *path + " is written." + findingLines(packed.findings),
         packed.findings.empty() ? platform::Icon::None : platform::Icon::Warning);
}

}  // namespace vnk::editor
