#include "core/scene/theme_screen.h"

#include "core/raster/font_layout.h"

namespace vnk::editor {

ThemeScreen::ThemeScreen()
    : frame(),
      font(frame, kFontPath, font_layout::kSheetPixels, font_layout::kGlyphWidth,
           font_layout::kGlyphHeight),
      shapes(),
      theme(shapes) {}

std::vector<std::string> ThemeScreen::loadErrors() const {
    std::vector<std::string> errors = font.loadErrors();
    if (!theme.infoPanelError()) errors.push_back(theme.infoPanelError().message());
    return errors;
}

}  // namespace vnk::editor
