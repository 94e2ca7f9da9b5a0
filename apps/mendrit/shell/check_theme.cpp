#include "apps/mendrit/shell/check_theme.h"

#include "apps/mendrit/document/editor_objects.h"
#include "platform/gui/message_box.h"
#include "core/theme/theme_check.h"

namespace vnk::editor {

void checkThemeCommand(const EditorObjects& objects) {
    const Theme& theme = objects.theme;
    theme::ThemeSettings settings = theme::settingsOf(theme.record);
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
    platform::messageBox(nullptr, text, "Check Theme", findings.empty() ? platform::Icon::None : platform::Icon::Warning,
                         platform::Buttons::Ok);
}

}  // namespace vnk::editor
