/*
 * Keeps the enabled state of the theme-dependent menu items in step with the theme's saved flag
 * and the undo history. Every change goes through setCommand, which does nothing while there is no
 * window.
 */
#include "apps/mendrit/shell/menu_state.h"

#include "apps/mendrit/document/editor_objects.h"
#include "apps/mendrit/shell/command_ids.h"
#include "platform/gui/main_window.h"

namespace vnk::mendrit {

namespace {
void setCommand(EditorObjects& objects, int id, bool enable) {
    if (objects.window) objects.window->setMenuItemEnabled(id, enable);
}
}  // namespace

void enableThemeCommands(EditorObjects& objects, bool enable) {
    setCommand(objects, kCmdPlayGame, enable);
    setCommand(objects, kCmdSave, enable);
    setCommand(objects, kCmdFullScreen, enable);
    // Every id from kCmdBackground to kCmdDescription, inclusive, follows enable.
    for (int id = kCmdBackground; id <= kCmdDescription; ++id) setCommand(objects, id, enable);
    // The makers' tools need a theme too.
    setCommand(objects, kCmdImportPicture, enable);
    setCommand(objects, kCmdCheckTheme, enable);
    setCommand(objects, kCmdListen, enable);
    // A package holds the theme as saved: none while changes are unsaved.
    setCommand(objects, kCmdExportPackage, enable && objects.theme.themeSaved);
}

void markThemeChanged(EditorObjects& objects) {
    objects.theme.themeSaved = false;
    setCommand(objects, kCmdSave, true);
    // Any change enables Save and disables Export until the next save.
    setCommand(objects, kCmdExportPackage, false);
}

void markThemeSaved(EditorObjects& objects) {
    objects.theme.themeSaved = true;
    setCommand(objects, kCmdSave, false);
    // Export is enabled only once the theme also has a file name.
    setCommand(objects, kCmdExportPackage, !objects.theme.getThemeFileName().empty());
    objects.history.markSaved();
}

void showUndoState(EditorObjects& objects) {
    // Without a window there is no menu to relabel.
    if (!objects.window) return;
    const UndoHistory& history = objects.history;
    const auto itemText = [](const char* verb, const std::string& step, const char* key) {
        // For a step named Blocks this gives "&Undo Blocks\tCtrl+Z"; with no step it gives
        // "&Undo\tCtrl+Z".
        return std::string(verb) + (step.empty() ? "" : " " + step) + "\t" + key;
    };
    objects.window->setMenuItemText(kCmdUndo, itemText("&Undo", history.undoLabel(), "Ctrl+Z"));
    objects.window->setMenuItemText(kCmdRedo, itemText("&Redo", history.redoLabel(), "Ctrl+Y"));
    setCommand(objects, kCmdUndo, history.canUndo());
    setCommand(objects, kCmdRedo, history.canRedo());
}

}  // namespace vnk::mendrit
