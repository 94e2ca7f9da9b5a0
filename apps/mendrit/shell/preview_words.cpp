/*
 * Puts the preview into words for a screen reader. Colours become a palette name or screen red,
 * green and blue. The theme's names and settings are built into one description, which
 * describePreview hands to the main window as the text for the whole preview picture.
 */
#include "apps/mendrit/shell/preview_words.h"

#include "core/raster/frame_buffer.h"
#include "core/theme/theme.h"
#include "platform/gui/main_window.h"

namespace vnk::mendrit {

namespace {

// A colour as its raw value followed by its words in parentheses, so both the number stored in the
// theme and its meaning are read out.
std::string numbered(raster::Pixel16 value, const theme::ColorPalette& palette) {
    return std::to_string(value) + " (" + colourWords(palette, value) + ")";
}

// Drops the last extension: "Aurora.the" gives "Aurora" and "a.b.c" gives "a.b". A name with no
// dot, or whose only dot is its first character (".the"), is kept whole.
std::string withoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

// The palette is searched in index order and the first entry with an equal value wins. Only a
// colour found in none of the kCount entries is spelt out as screen red, green and blue.
std::string colourWords(const theme::ColorPalette& palette, raster::Pixel16 colour) {
    for (int i = 0; i < theme::ColorPalette::kCount; ++i) {
        if (palette[i].value == colour) return palette[i].name;
    }
    const raster::Rgb32 screen = raster::screenColor(colour);
    return "red " + std::to_string(raster::redOf(screen)) + ", green " + std::to_string(raster::greenOf(screen)) +
           ", blue " + std::to_string(raster::blueOf(screen));
}

// Each picture with an empty name gets its own sentence saying what the preview lacks, rather than
// an empty name. With no theme loaded, only the one fixed sentence is returned.
std::string previewDescription(const theme::Theme& theme) {
    if (!theme.isLoaded()) return "No theme is open.";
    const theme::ThemeNames& names = theme.names;
    std::string words = "Theme " + withoutExtension(names.themeFile) + ". ";
    words += names.background.empty() ? "Background: none (black). " : "Background: " + names.background + ". ";
    words += names.blocks.empty() ? "Blocks: none, so no pieces are shown. "
                                  : "Blocks: " + names.blocks + ", with sample pieces in the field. ";
    words += names.gameWindow.empty()
                 ? "Game window: none, so no panels or figures are shown. "
                 : "Game window: " + names.gameWindow + ", transparency " +
                       std::to_string(theme.getWindowTransparency()) + " of 255. ";
    const theme::ColorPalette& palette = theme.palette();
    words += "Font colour " + numbered(theme.getFontColor(), palette) + ", shadow colour " +
             numbered(theme.getFontShadowColor(), palette) + (theme.getUseFontShadow() ? ", shadow on." : ", shadow off.");
    return words;
}

// The described rectangle is the whole frame from the top-left corner. With no window nothing is
// sent, and the description is not even built.
void describePreview(const theme::Theme& theme, gui::MainWindow* window) {
    if (window) {
        window->describePicture({0, 0, raster::FrameBuffer::kWidth, raster::FrameBuffer::kHeight}, kPreviewName,
                                previewDescription(theme));
    }
}

}  // namespace vnk::mendrit
