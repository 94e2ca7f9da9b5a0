#pragma once

#include "apps/mendrit/document/undo_history.h"
#include "core/raster/picture.h"
#include "core/scene/theme_screen.h"

namespace vnk::gui {
class MainWindow;
}

namespace vnk::mendrit {

// The editor's program-wide objects: the theme's screen and the main window
// it is shown in (none in tests without one).
struct EditorObjects : scene::ThemeScreen {
    // Reads the font sheet and the info panel, showing a box for each failure.
    EditorObjects();

    gui::MainWindow* window = nullptr;
    // The steps of the theme's changes, for Undo and Redo.
    UndoHistory history;
};

// Composes the sample scene, shows it in the window, redraws the settings panel
// and tells a screen reader what the preview shows.
void renderPreview(EditorObjects& objects);

// The frame's surface (as present() left it) shown whole at (0, 0).
void showFrame(const raster::FrameBuffer& frame, gui::MainWindow* window);
// Answers a paint message: the invalid part of the preview copied from the surface.
void paintFrame(const raster::FrameBuffer& frame, gui::MainWindow* window, const raster::Rect& invalid);

}  // namespace vnk::mendrit
