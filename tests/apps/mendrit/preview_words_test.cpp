#include "apps/mendrit/shell/command_ids.h"
#include "tests/apps/mendrit/editor_fixture.h"

namespace vnk::mendrit::testing {
namespace {

using PreviewWordsTest = EditorTest;

// What a screen reader is told the preview shows, from the start through a theme's changes.
TEST_F(PreviewWordsTest, ThePreviewSaysWhatItShows) {
    ASSERT_TRUE(window->picture().has_value());
    EXPECT_EQ(window->picture()->name, "Preview of the game screen");
    const raster::Rect area = window->picture()->area;
    EXPECT_EQ((std::vector<int>{area.x, area.y, area.width, area.height}), (std::vector<int>{0, 0, 320, 240}));
    EXPECT_EQ(window->picture()->description, "No theme is open.");

    createTheme("Dusk");
    EXPECT_EQ(window->picture()->description,
              "Theme Dusk. Background: none (black). Blocks: none, so no pieces are shown. Game window: none, so no "
              "panels or figures are shown. Font colour 65504 (Yellow), shadow colour 0 (Black), shadow on.");

    // Pictures named, an unnamed colour, no shadow: a change a command makes.
    writeRaw("themes/Dusk/sky.raw", 320 * 240, 10, 20, 30);
    writeRaw("themes/Dusk/cubes.raw", 70 * 10, 200, 0, 0);
    writeRaw("themes/Dusk/glass.raw", 100 * 200, 0, 0, 200);
    theme::Theme& t = theme();
    ASSERT_TRUE(base::setCurrentDirectory(t.themeFolder));  // as the file chooser leaves it
    ASSERT_TRUE(t.setBackground("sky.raw"));
    ASSERT_TRUE(t.setBlocks("cubes.raw"));
    ASSERT_TRUE(t.setGameWindow("glass.raw"));
    t.setWindowTransparency(200);
    t.setFontColor(0x1234);
    t.setUseFontShadow(0);
    backend.scriptDialog([](DialogDriver& d) { d.click(gui::kIdOk); });  // Set Starting Volume redraws
    ASSERT_TRUE(window->clickMenu(kCmdStartingVolume));
    EXPECT_EQ(window->picture()->description,
              "Theme Dusk. Background: sky.raw. Blocks: cubes.raw, with sample pieces in the field. Game window: "
              "glass.raw, transparency 200 of 255. Font colour 4660 (red 18, green 70, blue 160), shadow colour 0 "
              "(Black), shadow off.");
}

}  // namespace
}  // namespace vnk::mendrit::testing
