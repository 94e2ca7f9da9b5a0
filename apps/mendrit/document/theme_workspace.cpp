/*
 * Carries out the editor's New, Open and Save theme commands on the EditorObjects, asking through
 * message boxes wherever a step replaces or writes files. New points the theme at themes/NAME/
 * under the start-up folder. Open loads a file, then applies the theme's font and clears the
 * frame. Save makes the theme folder current before storing, so the file lands there and nowhere
 * else.
 */
#include "apps/mendrit/document/theme_workspace.h"

#include "apps/mendrit/document/editor_objects.h"
#include "base/files.h"
#include "core/scene/preview_renderer.h"
#include "core/theme/theme_store.h"
#include "platform/gui/error_box.h"
#include "platform/gui/message_box.h"

namespace vnk::mendrit {

namespace {

std::string themeFolderFor(const std::string& startupFolder, const std::string& name) {
    // A start-up folder "/games/vornak" and the name "moon" give "/games/vornak/themes/moon/".
    return startupFolder + "/themes/" + name + "/";
}

}  // namespace

void newTheme(EditorObjects& objects, const std::string& name) {
    theme::Theme& theme = objects.theme;
    // Kept so that a refused overwrite leaves the theme pointing where it was.
    const std::string keptFolder = theme.themeFolder;
    theme.themeFolder = themeFolderFor(theme.startupFolder, name);

    if (base::fileExists(theme.themeFolder + name + ".the")) {
        const std::string question =
            "Theme \"" + name + ".the\" already exists.\nDo you want to overwrite current theme?";
        if (gui::messageBox(nullptr, question, "New Theme", gui::Icon::Error, gui::Buttons::YesNo) !=
            gui::Answer::Yes) {
            theme.themeFolder = keptFolder;
            return;
        }
    }

    // Not reported: an existing folder is fine, a missing "themes" shows at save.
    base::createFolder(theme.themeFolder);
    // The theme is reset before it is named. The history is then cleared with no saved position,
    // so the new theme counts as unsaved.
    theme.reset();
    objects.frame.clear();
    theme.names.themeFile = name + ".the";
    objects.history.clear(false);
    renderPreview(objects);

    // Shown after the preview, so the reset theme is already on screen behind the notice.
    const std::string notice = "Theme \"" + theme.names.themeFile + "\" will be saved in directory \"" +
                               theme.themeFolder +
                               "\".\n\nMake sure to copy all your theme files into this directory before loading "
                               "them. If you don't, your theme will not work.";
    gui::messageBox(nullptr, notice, "New Theme", gui::Icon::None, gui::Buttons::Ok);
}

bool openTheme(EditorObjects& objects, const std::string& fileName) {
    const theme::ThemeLoad load = theme::loadThemeFile(objects.theme, fileName);
    if (!load.read) {
        gui::messageBox(nullptr, "Error: Cannot open file!", "Error Message", gui::Icon::None, gui::Buttons::Ok);
        return false;
    }
    // Picture errors are shown but do not fail the open, since the file itself was read.
    for (const std::string& error : load.pictureErrors) gui::showError(error);
    scene::applyThemeFont(objects);
    objects.frame.clear();
    return true;
}

bool saveTheme(EditorObjects& objects) {
    theme::Theme& theme = objects.theme;
    // Saving needs a theme made by New or Open; without one there is no folder to write to.
    if (!theme.isLoaded()) {
        gui::showError("You must create a new theme before saving.");
        return false;
    }
    if (gui::messageBox(nullptr, "Are you sure you want to save?", "Save Theme", gui::Icon::None,
                        gui::Buttons::YesNo) != gui::Answer::Yes) {
        return false;
    }
    if (!base::setCurrentDirectory(theme.themeFolder)) {
        // Nothing may be written into whatever folder is current instead.
        gui::showError("Can't set current directory. Make sure theme name and directory match.");
        return false;
    }

    // The store's own message goes to the error box; only a stored file returns true.
    if (const base::Status stored = theme::storeThemeFile(theme); !stored) {
        gui::showError(stored.message());
        return false;
    }
    return true;
}

}  // namespace vnk::mendrit
