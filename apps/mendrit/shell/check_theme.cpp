#include "apps/mendrit/shell/check_theme.h"

#include "apps/mendrit/document/editor_objects.h"
#include "core/theme/theme_check.h"
#include "platform/gui/message_box.h"

namespace vnk::mendrit {

void checkThemeCommand(const EditorObjects& objects) {
    const theme::Theme& theme = objects.theme;
    theme::ThemeSettings settings = theme::settingsOf(theme.record());
    // The names the next save would store, rather than those of the last one.
    const auto names = theme.names.fields();
    for (std::size_t i = 0; i < names.size(); ++i) settings.names[i] = *names[i];
    const std::vector<theme::Finding> findings = theme::checkSettings(settings, theme.themeFolder);

    std::string text;
    if (findings.empty()) {
        text = "No problems found in theme \"" + theme.getThemeFileName() + "\".";
    } else {
        text = "Theme \"" + theme.getThemeFileName() + "\" has " + std::to_string(findings.size()) +
               (findings.size() == 1 ? " problem" : " problems") + ":\n";
        for (const theme::Finding& finding : findings) text += "\n" + theme::findingLine(finding);
    }
    gui::messageBox(nullptr, text, "Check Theme", findings.empty() ? gui::Icon::None : gui::Icon::Warning,
                    gui::Buttons::Ok);
}

}  // namespace vnk::mendrit
