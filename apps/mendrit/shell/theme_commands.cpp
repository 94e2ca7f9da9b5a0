#include "apps/mendrit/shell/theme_commands.h"

#include "apps/mendrit/document/theme_workspace.h"
#include "core/scene/preview_renderer.h"
#include "apps/mendrit/shell/new_theme_dialog.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "apps/mendrit/shell/media_copy_offer.h"
#include "apps/mendrit/shell/menu_state.h"
#include "platform/gui/message_box.h"

namespace vnk::editor {

namespace {
// True when there is nothing unsaved to lose, or the user agrees to lose it.
bool mayDropTheme(const Theme& theme, const char* question, const char* caption) {
    if (theme.getThemeFileName().empty() || theme.themeSaved) return true;
    return platform::messageBox(nullptr, question, caption, platform::Icon::Error, platform::Buttons::YesNo) ==
           platform::Answer::Yes;
}
}  // namespace

void openThemeCommand(EditorShell& shell) {
    EditorObjects& objects = shell.objects;
    if (!mayDropTheme(objects.theme,
                      "The current theme has not been saved.\nAre you sure you want to open a new theme?",
                      "Open Theme")) {
        return;
    }
    if (!shell.chooser.choose(FileChooser::kThemeFilter, std::string("themes"))) return;
    // The chooser left the chosen file's folder current, so the bare name opens it.
    openTheme(objects, shell.chooser.fileTitle());
    shell.watcher.followAll();
    renderPreview(objects);
    enableThemeCommands(objects, true);
    markThemeSaved(objects);
}

void newThemeCommand(EditorShell& shell) {
    if (!mayDropTheme(shell.objects.theme,
                      "The current theme has not been saved.\nAre you sure you want to create a new theme?",
                      "New Theme")) {
        return;
    }
    runNewThemeDialog(shell.objects);
}

void saveThemeCommand(EditorShell& shell) {
    if (!saveTheme(shell.objects)) return;
    markThemeSaved(shell.objects);
    reportUnstoredNames(shell.objects);
}

}  // namespace vnk::editor
