#pragma once

#include "platform/main_window.h"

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

private:
    EditorShell& shell_;
};

// Runs one menu command to its end; numbers outside 100 to 120 do nothing.
void dispatchCommand(EditorShell& shell, int id);

}  // namespace vnk::editor
