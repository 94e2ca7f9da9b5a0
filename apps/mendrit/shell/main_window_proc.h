#pragma once

#include "platform/gui/main_window.h"

namespace vnk::mendrit {

class EditorShell;

// The procedure of the window class "MainWindow".
class EditorWindowProc : public gui::MainWindowProc {
public:
    explicit EditorWindowProc(EditorShell& shell) : shell_(shell) {}

    void onPaint(gui::MainWindow& window, const raster::Rect& invalid) override;
    // Asks first when the theme has unsaved changes.
    void onClose(gui::MainWindow& window) override;
    void onDestroy(gui::MainWindow& window) override;
    void onCommand(gui::MainWindow& window, int id) override;
    // The picture watcher's look, never while a command (or a look) is running:
    // their boxes and dialogs run message loops of their own.
    void onTimer(gui::MainWindow& window, int id) override;
    void onFilesDropped(gui::MainWindow& window, const std::vector<std::string>& paths) override;

private:
    EditorShell& shell_;
    bool busy_ = false;
};

// Runs one menu command to its end; numbers the editor does not know do nothing.
void dispatchCommand(EditorShell& shell, int id);

}  // namespace vnk::mendrit
