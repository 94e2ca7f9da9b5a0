#pragma once

#include "editor/document/piece_shape.h"
#include "editor/document/theme.h"
#include "editor/preview/bitmap_font.h"
#include "editor/preview/frame_buffer.h"

namespace vnk::platform {
class MainWindow;
}

namespace vnk::editor {

// The editor's program-wide objects, built in this order and living for the
// whole run: the font keeps the frame's pixel address, the theme clears the
// frame and builds the shapes.
struct EditorObjects {
    static constexpr const char* kFontPath = "./graphics/font.raw";

    // Reads the font sheet and the info panel relative to the current directory.
    EditorObjects();
    EditorObjects(const EditorObjects&) = delete;
    EditorObjects& operator=(const EditorObjects&) = delete;

    FrameBuffer frame;
    BitmapFont font;
    PieceShapeSet shapes;
    Theme theme;
    platform::MainWindow* window = nullptr;
};

}  // namespace vnk::editor
