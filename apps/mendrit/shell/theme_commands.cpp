#include "apps/mendrit/shell/theme_commands.h"

#include "apps/mendrit/document/theme_workspace.h"
#include "core/scene/preview_renderer.h"
#include "apps/mendrit/shell/new_theme_dialog.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "apps/mendrit/shell/media_copy_offer.h"
#include "apps/mendrit/shell/menu_state.h"
#include "platform/gui/message_box.h"
#include "platform/system/files.h"

namespace vnk::editor {

namespace {
// True when there is nothing unsaved to lose, or the user agrees to lose it.
bool mayDropTheme(const Theme& theme, const char* question, const char* caption) {
    if (theme.getThemeFileName().empty() || theme.themeSaved) return true;
    return platform::messageBox(nullptr, question, caption, platform::Icon::Error, platform::Buttons::YesNo) ==
           platform::Answer::Yes;
}

// Opens the theme file by its name from the current directory; the theme
// commands are usable afterwards whatever the outcome.
void openChosenTheme(EditorShell& shell, const std::string& fileName) {
    EditorObjects& objects = shell.objects;
    openTheme(objects, fileName);
    shell.watcher.followAll();
    renderPreview(objects);
    enableThemeCommands(objects, true);
    markThemeSaved(objects);
}
}  // namespace

void openThemeCommand(EditorShell& shell) {
    if (!mayDropTheme(shell.objects.theme,
                      "The current theme has not been saved.\nAre you sure you want to open a new theme?",
                      "Open Theme")) {
        return;
    }
    if (!shell.chooser.choose(FileChooser::kThemeFilter, std::string("themes"))) return;
    // The chooser left the chosen file's folder current, so the bare name opens it.
    openChosenTheme(shell, shell.chooser.fileTitle());
}

void openThemeFile(EditorShell& shell, const std::string& path) {
    // As the chooser leaves it: the file's folder current, the file opened by
    // its bare name. A folder that cannot be entered gets the whole path, and
    // with it Open's own message.
    const bool entered = platform::setCurrentDirectory(platform::parentFolder(path));
    openChosenTheme(shell, entered ? platform::baseName(path) : path);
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
