#pragma once

#include "apps/mendrit/document/undo_history.h"
#include "core/raster/picture.h"
#include "core/scene/theme_screen.h"

namespace vnk::platform {
class MainWindow;
}

namespace vnk::editor {

// The editor's program-wide objects: the theme's screen and the main window
// it is shown in (none in tests without one).
struct EditorObjects : ThemeScreen {
    // Reads the font sheet and the info panel, showing a box for each failure.
    EditorObjects();

    platform::MainWindow* window = nullptr;
    // The steps of the theme's changes, for Undo and Redo.
    UndoHistory history;
};

// Composes the sample scene, shows it in the window and redraws the settings panel.
void renderPreview(EditorObjects& objects);

// The frame's surface (as present() left it) shown whole at (0, 0).
void showFrame(const FrameBuffer& frame, platform::MainWindow* window);
// Answers a paint message: the invalid part of the preview copied from the surface.
void paintFrame(const FrameBuffer& frame, platform::MainWindow* window, const platform::Rect& invalid);

}  // namespace vnk::editor
