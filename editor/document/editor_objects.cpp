/*
 * Builds the editor's objects in member order, so the frame exists before the font draws into its
 * pixels.
 */
#include "editor/document/editor_objects.h"

#include "editor/preview/font_layout.h"

namespace vnk::editor {

EditorObjects::EditorObjects()
    : frame(),
      font(frame.pixels(), kFontPath, font_layout::kSheetPixels, font_layout::kGlyphWidth,
           font_layout::kGlyphHeight),
      shapes(),
      theme(frame, shapes) {}

}  // namespace vnk::editor
