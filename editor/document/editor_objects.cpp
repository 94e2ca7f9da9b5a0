#include "editor/document/editor_objects.h"

namespace vnk::editor {

namespace {
// The font sheet: 320 x 50 pixels of 9 x 11 glyph cells.
constexpr std::size_t kFontSheetPixels = 16000;
constexpr int kGlyphWidth = 9;
constexpr int kGlyphHeight = 11;
}  // namespace

EditorObjects::EditorObjects()
    : frame(),
      font(frame.pixels(), kFontPath, kFontSheetPixels, kGlyphWidth, kGlyphHeight),
      shapes(),
      theme(frame, shapes) {}

}  // namespace vnk::editor
