/*
 * Offers to copy a chosen media file into the theme's folder before it is taken, and after a save
 * lists the files still outside that folder. Each question is a yes-or-no message box, and only a
 * completed copy changes the current directory.
 */
#include "apps/mendrit/shell/media_copy_offer.h"

#include "apps/mendrit/document/editor_objects.h"
#include "apps/mendrit/document/media_files.h"
#include "base/files.h"
#include "platform/gui/error_box.h"
#include "platform/gui/message_box.h"

namespace vnk::mendrit {

namespace {
constexpr const char* kCopyCaption = "Copy File";
}

void offerCopyIntoThemeFolder(EditorObjects& objects, const std::string& fullPath) {
    const theme::Theme& theme = objects.theme;
    // Nothing is offered for an unloaded theme, a theme folder that does not exist, or a file
    // already inside that folder.
    if (!theme.isLoaded() || !base::folderExists(theme.themeFolder) || liesInFolder(fullPath, theme.themeFolder)) {
        return;
    }
    const std::string name = base::baseName(fullPath);
    const std::string offer = "\"" + name + "\" is not in the theme's folder \"" + theme.themeFolder +
                              "\".\nOnly files in that folder are saved with the theme.\n\nCopy it there now?";
    if (gui::messageBox(nullptr, offer, kCopyCaption, gui::Icon::None, gui::Buttons::YesNo) != gui::Answer::Yes) {
        return;
    }
    // A name clash asks again, and No here cancels the whole copy.
    if (base::fileExists(base::joinPath(theme.themeFolder, name))) {
        const std::string replace =
            "\"" + name + "\" already exists in the theme's folder.\nDo you want to replace it?";
        if (gui::messageBox(nullptr, replace, kCopyCaption, gui::Icon::Warning, gui::Buttons::YesNo) !=
            gui::Answer::Yes) {
            return;
        }
    }
    // A failed copy shows an error and leaves the current directory alone, so the setter still
    // looks where the chooser left it.
    if (!copyFileInto(fullPath, theme.themeFolder)) {
        gui::showErrorFormat("Cannot copy \"%s\" into \"%s\".", fullPath.c_str(), theme.themeFolder.c_str());
        return;
    }
    // The setter opens the bare name from here: the copy.
    base::setCurrentDirectory(theme.themeFolder);
}

void reportUnstoredNames(const EditorObjects& objects) {
    const std::vector<std::string> names = unstoredMediaNames(objects.theme);
    // When every file is stored, the save says nothing more.
    if (names.empty()) return;
    std::string text = "The theme was saved, but these files are not in its folder, so the theme file does not "
                       "name them:\n\n";
    for (const std::string& name : names) text += "    " + name + "\n";
    text += "\nCopy them into \"" + objects.theme.themeFolder + "\" and save again.";
    gui::messageBox(nullptr, text, "Save Theme", gui::Icon::Warning, gui::Buttons::Ok);
}

}  // namespace vnk::mendrit
