#pragma once

#include "platform/gui/main_window.h"

namespace vnk::editor {

class EditorShell;

// The procedure of the window class "MainWindow".
class EditorWindowProc : public platform::MainWindowProc {
public:
    explicit EditorWindowProc(EditorShell& shell) : shell_(shell) {}

    void onPaint(platform::MainWindow& window, const platform::Rect& invalid) override;
    // Asks first when the theme has unsaved changes.
    void onClose(platform::MainWindow& window) override;
    void onDestroy(platform::MainWindow& window) override;
    void onCommand(platform::MainWindow& window, int id) override;
    // The picture watcher's look, never while a command (or a look) is running:
    // their boxes and dialogs run message loops of their own.
    void onTimer(platform::MainWindow& window, int id) override;
    void onFilesDropped(platform::MainWindow& window, const std::vector<std::string>& paths) override;

private:
    EditorShell& shell_;
    bool busy_ = false;
};

// Runs one menu command to its end; numbers the editor does not know do nothing.
void dispatchCommand(EditorShell& shell, int id);

}  // namespace vnk::editor
