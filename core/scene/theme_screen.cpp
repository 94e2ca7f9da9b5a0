#include "core/scene/theme_screen.h"

#include "core/raster/font_layout.h"

namespace vnk::editor {

ThemeScreen::ThemeScreen()
    : frame(),
      font(frame.pixels(), kFontPath, font_layout::kSheetPixels, font_layout::kGlyphWidth,
           font_layout::kGlyphHeight),
      shapes(),
      theme(frame, shapes) {}

}  // namespace vnk::editor
