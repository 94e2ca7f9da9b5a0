#pragma once

#include "core/scene/theme_screen.h"

namespace vnk::platform {
class MainWindow;
}

namespace vnk::editor {

// The editor's program-wide objects: the theme's screen and the main window
// it is shown in (none in tests without one).
struct EditorObjects : ThemeScreen {
    platform::MainWindow* window = nullptr;
};

// Composes the sample scene, shows it in the window and redraws the settings panel.
void renderPreview(EditorObjects& objects);

}  // namespace vnk::editor
