/*
 * Builds a theme's drawing parts in member order: the frame first, then the font bound to that
 * frame's pixels, then the shapes, then the theme built on those shapes. It also gathers their
 * load errors.
 */
#include "core/scene/theme_screen.h"

#include "core/raster/font_layout.h"

namespace vnk::scene {

ThemeScreen::ThemeScreen(const settings::GameFolder& gameFolder)
    : frame(),
      font(frame, gameFolder.fontSheet(), raster::font_layout::kSheetPixels, raster::font_layout::kGlyphWidth,
           raster::font_layout::kGlyphHeight),
      shapes(),
      theme(shapes, gameFolder) {}

std::vector<std::string> ThemeScreen::loadErrors() const {
    std::vector<std::string> errors = font.loadErrors();
    if (!theme.infoPanelError()) errors.push_back(theme.infoPanelError().message());
    return errors;
}

}  // namespace vnk::scene
