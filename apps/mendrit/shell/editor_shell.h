#pragma once

#include "apps/mendrit/document/editor_objects.h"
#include "apps/mendrit/document/recent_themes.h"
#include "apps/mendrit/shell/file_chooser.h"
#include "apps/mendrit/shell/picture_watcher.h"
#include "platform/gui/background_work.h"

#include <memory>
#include <string>

namespace vnk::theme {
class ThemeChecker;
}

namespace vnk::gui {
class MainWindow;
class MainWindowProc;
}  // namespace vnk::gui

namespace vnk::theme {
class MediaPlayer;
}

namespace vnk::mendrit {

// The whole editor: the document's program-wide objects (built first, in
// their order, reading the font sheet and the info panel from the current
// directory), the file chooser, and the main window once it is open. The
// checker (with the media judge and the picture codec) comes from the program.
class EditorShell {
public:
    static constexpr int kClientWidth = 640;
    static constexpr int kClientHeight = 310;

    explicit EditorShell(theme::ThemeChecker& checker);
    ~EditorShell();
    EditorShell(const EditorShell&) = delete;
    EditorShell& operator=(const EditorShell&) = delete;

    // Creates the main window with its menu and shortcuts, grays the theme
    // commands, lists the recent themes from the settings file, shows the
    // (black) preview and the window, and starts the look at the picture files. False when the window cannot be made.
    bool openMainWindow();
    // The entry: opens the window, then `themeFile` when one is named, and
    // runs the message loop; gives the quit code (1 after a normal close), or
    // 0 when the window cannot be made.
    int run(const std::string& themeFile = {});

    gui::MainWindow* window() const { return window_.get(); }

    theme::ThemeChecker& checker;
    EditorObjects objects;
    FileChooser chooser;
    PictureWatcher watcher{objects};
    RecentThemes recent;
    // The game's player, for Listen; the program gives it (none: nothing plays).
    theme::MediaPlayer* player = nullptr;

private:
    std::unique_ptr<gui::MainWindowProc> proc_;
    std::unique_ptr<gui::MainWindow> window_;

public:
    // Music and sounds being judged since they were picked; made last, so it
    // goes first, and a verdict never comes back to a window that has gone.
    gui::BackgroundWork mediaJudging;
};

}  // namespace vnk::mendrit
