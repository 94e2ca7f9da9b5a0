#include "apps/mendrit/shell/check_theme.h"

#include "apps/mendrit/document/editor_objects.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "core/scene/text_contrast.h"
#include "core/theme/theme_check.h"
#include "core/theme/unused_files.h"
#include "platform/gui/busy_work.h"
#include "platform/gui/main_window.h"
#include "platform/gui/message_box.h"

namespace vnk::mendrit {

void checkThemeCommand(EditorShell& shell) {
    const theme::Theme& theme = shell.objects.theme;
    theme::ThemeSettings settings = theme::settingsOf(theme.record());
    // The names the next save would store, rather than those of the last one.
    const auto names = theme.names.fields();
    for (std::size_t i = 0; i < names.size(); ++i) settings.names[i] = *names[i];
    const std::string folder = theme.themeFolder;

    // The media are judged by the game's player: never on the window's thread.
    std::vector<theme::Finding> findings;
    gui::runBusy(shell.window(), "Checking the theme...",
                 [&] { findings = shell.checker.checkSettings(settings, folder); });
    // The texts as the preview shows them, over the pictures as they stand in the editor.
    const std::vector<theme::Finding> contrast = scene::checkTextContrast(settings, scene::layerPicturesOf(theme));
    findings.insert(findings.end(), contrast.begin(), contrast.end());

    std::string text;
    if (findings.empty()) {
        text = "No problems found in theme \"" + theme.getThemeFileName() + "\".";
    } else {
        text = "Theme \"" + theme.getThemeFileName() + "\" has " + std::to_string(findings.size()) +
               (findings.size() == 1 ? " problem" : " problems") + ":\n";
        for (const theme::Finding& finding : findings) text += "\n" + theme::findingLine(finding);
    }
    // Not a problem of the theme: a note on what lies about its folder.
    const std::string unused = theme::unusedFilesLine(theme::unusedFiles(settings, theme.themeFolder));
    if (!unused.empty()) text += "\n\n" + unused;
    gui::messageBox(nullptr, text, "Check Theme", findings.empty() ? gui::Icon::None : gui::Icon::Warning,
                    gui::Buttons::Ok);
}

}  // namespace vnk::mendrit
