#include "apps/mendrit/shell/theme_commands.h"

#include "apps/mendrit/document/theme_workspace.h"
#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "apps/mendrit/shell/media_copy_offer.h"
#include "apps/mendrit/shell/menu_state.h"
#include "apps/mendrit/shell/new_theme_dialog.h"
#include "base/files.h"
#include "core/scene/preview_renderer.h"
#include "platform/gui/error_box.h"
#include "platform/gui/main_window.h"
#include "platform/gui/message_box.h"

namespace vnk::mendrit {

namespace {

constexpr const char* kOpenQuestion =
    "The current theme has not been saved.\nAre you sure you want to open a new theme?";

// True when there is nothing unsaved to lose, or the user agrees to lose it.
bool mayDropTheme(const theme::Theme& theme, const char* question, const char* caption) {
    if (theme.getThemeFileName().empty() || theme.themeSaved) return true;
    return gui::messageBox(nullptr, question, caption, gui::Icon::Error, gui::Buttons::YesNo) == gui::Answer::Yes;
}

// Open's steps once the file's folder is current: the theme commands are
// usable afterwards whatever the outcome; a theme read joins the recent ones.
void openFromCurrentFolder(EditorShell& shell, const std::string& fullPath) {
    EditorObjects& objects = shell.objects;
    const bool read = openTheme(objects, base::baseName(fullPath));
    objects.history.clear(true);
    shell.watcher.followAll();
    renderPreview(objects);
    enableThemeCommands(objects, true);
    markThemeSaved(objects);
    if (read) rememberTheme(shell, fullPath);
}

// "&1 themes/Aurora/Aurora.the": under the start-up folder by the short way, a
// lone & shown as itself.
std::string recentItemText(const EditorShell& shell, std::size_t index, const std::string& path) {
    std::string shown = path;
    const std::string startup = shell.objects.theme.startupFolder + "/";
    if (shown.starts_with(startup)) shown.erase(0, startup.size());
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (char c : shown) text += c == '&' ? std::string("&&") : std::string(1, c);
    return text;
}

}  // namespace

void openThemeCommand(EditorShell& shell) {
    EditorObjects& objects = shell.objects;
    if (!mayDropTheme(objects.theme, kOpenQuestion, "Open Theme")) return;
    if (!shell.chooser.choose(FileChooser::kThemeFilter, std::string("themes"))) return;
    // The chooser left the chosen file's folder current, so the bare name opens it.
    openFromCurrentFolder(shell, shell.chooser.fullPath());
}

void openThemeFile(EditorShell& shell, const std::string& path) {
    if (!mayDropTheme(shell.objects.theme, kOpenQuestion, "Open Theme")) return;
    // As the file chooser leaves it: the file's folder current.
    if (!base::setCurrentDirectory(base::parentFolder(path))) {
        gui::messageBox(nullptr, "Error: Cannot open file!", "Error Message", gui::Icon::None, gui::Buttons::Ok);
        return;
    }
    openFromCurrentFolder(shell, path);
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
    rememberTheme(shell, shell.objects.theme.themeFolder + shell.objects.theme.getThemeFileName());
    reportUnstoredNames(shell.objects);
}

void openRecentTheme(EditorShell& shell, int index) {
    const std::vector<std::string>& paths = shell.recent.paths();
    if (index < 0 || static_cast<std::size_t>(index) >= paths.size()) return;
    const std::string path = paths[static_cast<std::size_t>(index)];
    if (!base::fileExists(path)) {
        shell.recent.remove(path);
        shell.recent.save();
        showRecentThemes(shell);
        gui::showErrorFormat("The theme %s no longer exists. It was removed from the recent themes.", path.c_str());
        return;
    }
    openThemeFile(shell, path);
}

void rememberTheme(EditorShell& shell, const std::string& path) {
    // A settings file that cannot be written costs only the list.
    shell.recent.add(path);
    shell.recent.save();
    showRecentThemes(shell);
}

void showRecentThemes(EditorShell& shell) {
    gui::MainWindow* window = shell.window();
    if (!window) return;
    const std::vector<std::string>& paths = shell.recent.paths();
    for (std::size_t i = 0; i < static_cast<std::size_t>(kRecentThemeCount); ++i) {
        const int id = kCmdRecentTheme1 + static_cast<int>(i);
        const bool listed = i < paths.size();
        if (listed) window->setMenuItemText(id, recentItemText(shell, i, paths[i]));
        window->setMenuItemVisible(id, listed);
    }
}

}  // namespace vnk::mendrit
