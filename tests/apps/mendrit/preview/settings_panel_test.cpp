/*
 * Draws the editor's settings panel into a headless main window and checks each text it lays out,
 * as (x, y, text) triples in drawing order, against the theme it is given. The fixture is also the
 * window's procedure, so any repaint of the window calls drawSettingsPanel with the fixture's
 * current theme. Tests therefore either draw directly or invalidate the window. Texts are read
 * back from the headless client's text store, and pixels from its surface.
 */
#include "apps/mendrit/shell/settings_panel.h"

#include "apps/mendrit/document/editor_objects.h"
#include "tests/support/preview_fixture.h"

#include <memory>

namespace vnk::testing {
namespace {

using headless::DrawnText;

class SettingsPanelTest : public PreviewTest, public gui::MainWindowProc {
protected:
    // Both files are written before the window is created, so they exist before its first paint.
    SettingsPanelTest() {
        writeBytes("graphics/font.raw", rawBytes(identitySheet()));
        writeBytes("graphics/gameinfo.raw", std::vector<std::uint8_t>(20160, 0));
        objects = std::make_unique<mendrit::EditorObjects>();
        gui::MainWindowDesc desc;
        desc.title = "Mendrit";
        desc.clientWidth = 640;
        desc.clientHeight = 310;
        window = gui::createMainWindow(desc, *this);
        // The cast yields null unless the backend gives a headless window; lines() and the pixel
        // checks dereference client, which is why the first test asserts it.
        client = dynamic_cast<headless::HeadlessMainWindow*>(window.get());
    }
    // Draws from objects->theme as it is at paint time, which is what lets a later invalidate show
    // a changed name without a direct draw call.
    void onPaint(gui::MainWindow& w, const raster::Rect&) override { mendrit::drawSettingsPanel(objects->theme, &w); }
    std::vector<std::tuple<int, int, std::string>> lines() const {
        std::vector<std::tuple<int, int, std::string>> out;
        // Keeps only the position and text of each drawn string, so colours and fonts play no part
        // in the comparisons.
        for (const DrawnText& t : client->texts()) out.emplace_back(t.x, t.y, t.text);
        return out;
    }

    std::unique_ptr<mendrit::EditorObjects> objects;
    std::unique_ptr<gui::MainWindow> window;
    headless::HeadlessMainWindow* client = nullptr;
};

using Lines = std::vector<std::tuple<int, int, std::string>>;

TEST_F(SettingsPanelTest, BeforeAnyThemeListsEveryLabelWithTheDefaultNumbers) {
    ASSERT_NE(client, nullptr);
    // A fresh EditorObjects has no names set, so each name label ends at its separator, and the
    // number lines show the defaults, such as 128 for transparency.
    mendrit::drawSettingsPanel(objects->theme, window.get());
    EXPECT_EQ(lines(), (Lines{
                           {325, 0, "Theme: "},
                           {325, 20, "Background: "},
                           {325, 40, "Blocks: "},
                           {325, 60, "Game Window: "},
                           {325, 100, "Music: "},
                           {325, 120, "Sounds..."},
                           {335, 140, "Place Block: "},
                           {335, 160, "1,2,3 Lines: "},
                           {335, 180, "Kludro (4 Lines): "},
                           {335, 200, "Change Level: "},
                           {335, 220, "Game Over: "},
                           {325, 250, "Window Transparency Level: 128"},
                           {5, 250, "Font Color: 65504"},
                           {5, 270, "Font Shadow Color: 0"},
                           {5, 290, "Use Font Shadow: YES"},
                           {325, 270, "Music Volume: 10"},
                           {325, 290, "Sound Volume: 64"},
                       }));
}

TEST_F(SettingsPanelTest, ShowsNamesAndUnsignedNumbersAsStored) {
    theme::Theme& theme = objects->theme;
    theme.names = {"storm.the", "sky.raw",  "window.raw", "blocks.raw", "tune.mod",
                   "drop.wav",  "line.wav", "kludro.wav", "level.wav",  "over.wav"};
    // Values at the top of their range and zero show that numbers print as stored: 65535 stays
    // 65535, and 0x1B20 prints in decimal as 6944.
    theme.setWindowTransparency(255);
    theme.setFontColor(65535);
    theme.setFontShadowColor(0x1B20);
    // Zero turns the shadow line to NO.
    theme.setUseFontShadow(0);
    theme.setMusicVolume(0);
    theme.setSoundVolume(65535);
    mendrit::drawSettingsPanel(theme, window.get());
    EXPECT_EQ(lines(), (Lines{
                           {325, 0, "Theme: storm.the"},
                           {325, 20, "Background: sky.raw"},
                           {325, 40, "Blocks: blocks.raw"},
                           {325, 60, "Game Window: window.raw"},
                           {325, 100, "Music: tune.mod"},
                           {325, 120, "Sounds..."},
                           {335, 140, "Place Block: drop.wav"},
                           {335, 160, "1,2,3 Lines: line.wav"},
                           {335, 180, "Kludro (4 Lines): kludro.wav"},
                           {335, 200, "Change Level: level.wav"},
                           {335, 220, "Game Over: over.wav"},
                           {325, 250, "Window Transparency Level: 255"},
                           {5, 250, "Font Color: 65535"},
                           {5, 270, "Font Shadow Color: 6944"},
                           {5, 290, "Use Font Shadow: NO"},
                           {325, 270, "Music Volume: 0"},
                           {325, 290, "Sound Volume: 65535"},
                       }));
}

TEST_F(SettingsPanelTest, RedrawLeavesNoTraceOfLongerTextAndNeverTouchesThePreview) {
    // The preview area and the strips beside and below it keep whatever they hold.
    raster::Surface red(640, 310);
    // Filling the whole client area with red first makes visible any pixel the panel paints or
    // fails to clear.
    std::fill(red.pixels.begin(), red.pixels.end(), raster::rgb(255, 0, 0));
    window->blit(red, {0, 0, 640, 310}, 0, 0);

    // The 88-character name draws a far longer Background line than the 5-character one after it,
    // so the second draw must clear the first one's tail.
    objects->theme.names.background = std::string(84, 'b') + ".raw";
    mendrit::drawSettingsPanel(objects->theme, window.get());
    objects->theme.names.background = "a.raw";
    mendrit::drawSettingsPanel(objects->theme, window.get());

    // Two draws still give 17 lines, so each draw replaces the client's texts rather than adding
    // to them.
    EXPECT_EQ(lines().size(), 17u);
    EXPECT_TRUE(client->hasText("Background: a.raw"));
    const raster::Surface& pixels = client->client();
    // The corners of the 320 by 240 preview, the strip at x 320 to 324, and the strip below the
    // preview at x 0 to 4 from y 240 all keep the red.
    for (auto [x, y] : {std::pair{0, 0}, {319, 239}, {320, 100}, {324, 239}, {0, 240}, {4, 309}}) {
        EXPECT_EQ(pixels.at(x, y), raster::rgb(255, 0, 0)) << x << "," << y;
    }
    // The panel's own area, from x 325 beside the preview and from x 5 below it, is painted white.
    for (auto [x, y] : {std::pair{325, 0}, {639, 239}, {5, 240}, {639, 309}}) {
        EXPECT_EQ(pixels.at(x, y), raster::kWhite) << x << "," << y;
    }
}

TEST_F(SettingsPanelTest, UncoveringRedrawsFromTheTheme) {
    mendrit::drawSettingsPanel(objects->theme, window.get());
    objects->theme.names.music = "new.mod";
    // Invalidating goes through onPaint, so the new music name appears without another direct
    // drawSettingsPanel call.
    client->invalidate({0, 0, 640, 310});
    EXPECT_TRUE(client->hasText("Music: new.mod"));
    EXPECT_EQ(lines().size(), 17u);
}

TEST_F(SettingsPanelTest, NoWindowDrawsNothing) {
    // With no window there is nowhere to draw, and the client's texts stay empty.
    mendrit::drawSettingsPanel(objects->theme, nullptr);
    EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace vnk::testing
