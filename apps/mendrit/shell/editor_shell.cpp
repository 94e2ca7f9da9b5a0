/*
 * Builds and runs the editor's main window around the shell's shared objects. The constructor ties
 * the undo history to the Undo and Redo state on show. openMainWindow creates the window and hands
 * it to the objects and the chooser before anything is drawn. run opens a named theme only once
 * the window exists. The destructor unhooks those same links before the members go.
 */
#include "apps/mendrit/shell/editor_shell.h"

#include "apps/mendrit/shell/main_menu.h"
#include "apps/mendrit/shell/main_window_proc.h"
#include "apps/mendrit/shell/menu_state.h"
#include "apps/mendrit/shell/preview_words.h"
#include "apps/mendrit/shell/theme_commands.h"
#include "platform/gui/error_box.h"
#include "platform/gui/main_window.h"

namespace vnk::mendrit {

EditorShell::EditorShell(theme::ThemeChecker& themeChecker) : checker(themeChecker), proc_(std::make_unique<EditorWindowProc>(*this)) {
    objects.history.setListener([this] { showUndoState(objects); });
}

EditorShell::~EditorShell() {
    objects.history.setListener(nullptr);
    // The destructor body runs before window_ is destroyed, so the objects and the chooser stop
    // pointing at it first.
    objects.window = nullptr;
    chooser.setOwner(nullptr);
}

bool EditorShell::openMainWindow() {
    gui::MainWindowDesc desc;
    desc.className = "MainWindow";
    desc.title = "Vornak Theme Editor";
    desc.clientWidth = kClientWidth;
    desc.clientHeight = kClientHeight;
    desc.menu = mainMenu();
    desc.accelerators = mainAccelerators();
    desc.iconName = "LARGEICON";
    desc.acceptsFileDrops = true;
    desc.textLinesName = "Theme settings";
    window_ = gui::createMainWindow(desc, *proc_);
    if (!window_) {
        gui::showError("The editor's main window could not be created.");
        return false;
    }
    // The calls below are given the objects, which must carry the window by then.
    objects.window = window_.get();
    enableThemeCommands(objects, false);
    chooser.setOwner(window_.get());
    showUndoState(objects);
    recent.load();
    showRecentThemes(*this);
    objects.frame.present();
    showFrame(objects.frame, objects.window);
    describePreview(objects.theme, objects.window);
    window_->show();
    window_->setTimer(PictureWatcher::kTimerId, PictureWatcher::kPeriodMilliseconds);
    return true;
}

int EditorShell::run(const std::string& themeFile) {
    if (!openMainWindow()) return 0;
    // A failure to open the named theme does not stop the message loop; the window stays open.
    if (!themeFile.empty()) openThemeFile(*this, themeFile);
    return window_->runMessageLoop();
}

}  // namespace vnk::mendrit
