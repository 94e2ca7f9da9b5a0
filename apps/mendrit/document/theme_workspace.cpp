#include "apps/mendrit/document/theme_workspace.h"

#include "apps/mendrit/document/editor_objects.h"
#include "core/scene/preview_renderer.h"
#include "core/theme/theme_store.h"
#include "platform/gui/error_box.h"
#include "platform/system/files.h"
#include "platform/gui/message_box.h"


namespace vnk::editor {

namespace {

std::string themeFolderFor(const std::string& startupFolder, const std::string& name) {
    return startupFolder + "/themes/" + name + "/";
}

}  // namespace

void newTheme(EditorObjects& objects, const std::string& name) {
    Theme& theme = objects.theme;
    const std::string keptFolder = theme.themeFolder;
    theme.themeFolder = themeFolderFor(theme.startupFolder, name);

    if (platform::fileExists(theme.themeFolder + name + ".the")) {
        const std::string question =
            "Theme \"" + name + ".the\" already exists.\nDo you want to overwrite current theme?";
        if (platform::messageBox(nullptr, question, "New Theme", platform::Icon::Error, platform::Buttons::YesNo) !=
            platform::Answer::Yes) {
            theme.themeFolder = keptFolder;
            return;
        }
    }

    // Not reported: an existing folder is fine, a missing "themes" shows at save.
    platform::createFolder(theme.themeFolder);
    theme.reset();
    objects.frame.clear();
    theme.names.themeFile = name + ".the";
    objects.history.clear(false);
    renderPreview(objects);

    const std::string notice = "Theme \"" + theme.names.themeFile + "\" will be saved in directory \"" +
                               theme.themeFolder +
                               "\".\n\nMake sure to copy all your theme files into this directory before loading "
                               "them. If you don't, your theme will not work.";
    platform::messageBox(nullptr, notice, "New Theme", platform::Icon::None, platform::Buttons::Ok);
}

bool openTheme(EditorObjects& objects, const std::string& fileName) {
    const ThemeLoad load = loadThemeFile(objects.theme, fileName);
    if (!load.read) {
        platform::messageBox(nullptr, "Error: Cannot open file!", "Error Message", platform::Icon::None,
                             platform::Buttons::Ok);
        return false;
    }
    for (const std::string& error : load.pictureErrors) platform::showError(error);
    applyThemeFont(objects);
    objects.frame.clear();
    return true;
}

bool saveTheme(EditorObjects& objects) {
    Theme& theme = objects.theme;
    if (!theme.isLoaded()) {
        platform::showError("You must create a new theme before saving.");
        return false;
    }
    if (platform::messageBox(nullptr, "Are you sure you want to save?", "Save Theme", platform::Icon::None,
                             platform::Buttons::YesNo) != platform::Answer::Yes) {
        return false;
    }
    if (!platform::setCurrentDirectory(theme.themeFolder)) {
        // Nothing may be written into whatever folder is current instead.
        platform::showError("Can't set current directory. Make sure theme name and directory match.");
        return false;
    }

    if (const Status stored = storeThemeFile(theme); !stored) {
        platform::showError(stored.message());
        return false;
    }
    return true;
}

}  // namespace vnk::editor
