#include "apps/mendrit/shell/command_ids.h"
#include "tests/apps/mendrit/editor_fixture.h"

#include <gmock/gmock.h>

namespace vnk::mendrit::testing {
namespace {

// A point of the playing field that no piece or text covers: only the
// background and the blended game window show there.
constexpr int kFieldX = 150;
constexpr int kFieldY = 100;

// Blue background under a white game window (0x001F under 0xFFFF), blended at
// the default level 128 and at 200, in 5-6-5.
constexpr raster::Pixel16 kBlue = 0x001F;
constexpr raster::Pixel16 kWhiteAt128 = 31743;  // (15 << 11) | (31 << 5) | 31
constexpr raster::Pixel16 kWhiteAt200 = 50751;  // (24 << 11) | (49 << 5) | 31

// Every change of the theme composes the preview and redraws the settings
// panel at once: the window shows the new values without a paint message.
class RedrawTest : public EditorTest {
protected:
    // The panel line drawn with its top-left corner at (x, y), or "(none)".
    std::string lineAt(int x, int y) const {
        for (const auto& t : window->texts()) {
            if (t.x == x && t.y == y) return t.text;
        }
        return "(none)";
    }
    raster::Rgb32 fieldPixel() const { return window->client().at(kFieldX, kFieldY); }

    void choose(int command, const std::string& path) {
        backend.chooseFile(path);
        ASSERT_TRUE(window->clickMenu(command));
    }

    // Theme Alpha with a blue background and a white game window picked.
    void alphaWithBackgroundAndWindow() {
        createTheme("Alpha");
        writeRaw("themes/Alpha/bg.raw", 320 * 240, 0, 0, 248);
        writeRaw("themes/Alpha/window.raw", 100 * 200, 255, 255, 255);
        choose(kCmdBackground, startupFolder + "/themes/Alpha/bg.raw");
        choose(kCmdGameWindow, startupFolder + "/themes/Alpha/window.raw");
    }
};

TEST_F(RedrawTest, NewAndEachMediaChoiceShowTheirValues) {
    // Right after start-up the panel shows the labels with the default numbers.
    EXPECT_EQ(lineAt(325, 0), "Theme: ");
    createTheme("Alpha");
    EXPECT_EQ(lineAt(325, 0), "Theme: Alpha.the");
    EXPECT_EQ(lineAt(325, 250), "Window Transparency Level: 128");
    EXPECT_EQ(lineAt(5, 250), "Font Color: 65504");
    EXPECT_EQ(lineAt(5, 270), "Font Shadow Color: 0");
    EXPECT_EQ(lineAt(5, 290), "Use Font Shadow: YES");
    EXPECT_EQ(lineAt(325, 270), "Music Volume: 10");
    EXPECT_EQ(lineAt(325, 290), "Sound Volume: 64");
    EXPECT_EQ(fieldPixel(), raster::kBlack);

    writeRaw("themes/Alpha/bg.raw", 320 * 240, 0, 0, 248);
    writeRaw("themes/Alpha/window.raw", 100 * 200, 255, 255, 255);
    writeRaw("themes/Alpha/blocks.raw", 70 * 10, 255, 0, 0);
    for (const char* media : {"song.mod", "place.wav", "lines.wav", "four.wav", "level.wav", "over.wav"}) {
        writeBytes(std::string("themes/Alpha/") + media, {'R', 'I', 'F', 'F'});
    }
    const struct {
        int command;
        const char* file;
        int x, y;
        const char* line;
    } choices[] = {
        {kCmdBackground, "bg.raw", 325, 20, "Background: bg.raw"},
        {kCmdBlocks, "blocks.raw", 325, 40, "Blocks: blocks.raw"},
        {kCmdGameWindow, "window.raw", 325, 60, "Game Window: window.raw"},
        {kCmdMusic, "song.mod", 325, 100, "Music: song.mod"},
        {kCmdPlaceBlockSound, "place.wav", 335, 140, "Place Block: place.wav"},
        {kCmdLinesSound, "lines.wav", 335, 160, "1,2,3 Lines: lines.wav"},
        {kCmdFourLinesSound, "four.wav", 335, 180, "Kludro (4 Lines): four.wav"},
        {kCmdChangeLevelSound, "level.wav", 335, 200, "Change Level: level.wav"},
        {kCmdGameOverSound, "over.wav", 335, 220, "Game Over: over.wav"},
    };
    for (const auto& c : choices) {
        choose(c.command, startupFolder + "/themes/Alpha/" + c.file);
        EXPECT_EQ(lineAt(c.x, c.y), c.line);
        if (c.command == kCmdBackground) { EXPECT_EQ(fieldPixel(), raster::screenColor(kBlue)); }
        if (c.command == kCmdGameWindow) { EXPECT_EQ(fieldPixel(), raster::screenColor(kWhiteAt128)); }
    }
    EXPECT_EQ(window->client().at(120, 120), raster::screenColor(0xF800)) << "a red block of kind 0";
}

TEST_F(RedrawTest, DialogChangesShowAtOnce) {
    alphaWithBackgroundAndWindow();
    ASSERT_EQ(fieldPixel(), raster::screenColor(kWhiteAt128));

    backend.scriptDialog([&](DialogDriver& d) {
        d.type(202, "200");
        d.click(220);
        EXPECT_EQ(lineAt(325, 250), "Window Transparency Level: 200");
        // Composed from the background again, so the level is not blended twice.
        EXPECT_EQ(fieldPixel(), raster::screenColor(kWhiteAt200));
        d.type(202, "300");  // refused: nothing is redrawn
        d.click(220);
        EXPECT_EQ(lineAt(325, 250), "Window Transparency Level: 200");
        d.click(1);
    });
    window->clickMenu(kCmdTransparencyLevel);

    backend.scriptDialog([&](DialogDriver& d) {
        d.type(500, "64");
        d.type(501, "20");
        d.click(1);
    });
    window->clickMenu(kCmdStartingVolume);
    EXPECT_EQ(lineAt(325, 270), "Music Volume: 64");
    EXPECT_EQ(lineAt(325, 290), "Sound Volume: 20");

    backend.scriptDialog([&](DialogDriver& d) {
        d.select(305, 2);
        d.click(308);
        EXPECT_EQ(lineAt(5, 250), "Font Color: 33808");
        d.type(307, "2016");
        d.click(309);
        EXPECT_EQ(lineAt(5, 270), "Font Shadow Color: 2016");
        d.click(311);
        EXPECT_EQ(lineAt(5, 290), "Use Font Shadow: NO");
        d.click(310);
        EXPECT_EQ(lineAt(5, 290), "Use Font Shadow: YES");
        d.click(311);
        d.click(1);
    });
    window->clickMenu(kCmdFontOptions);
    EXPECT_EQ(lineAt(5, 290), "Use Font Shadow: NO");
}

TEST_F(RedrawTest, OpenShowsTheOpenedTheme) {
    alphaWithBackgroundAndWindow();
    backend.scriptDialog([](DialogDriver& d) {
        d.type(202, "200");
        d.click(220);
        d.click(1);
    });
    window->clickMenu(kCmdTransparencyLevel);
    saveTheme();

    // Another theme in between: nothing of Alpha is shown any more.
    createTheme("Beta");
    EXPECT_EQ(lineAt(325, 0), "Theme: Beta.the");
    EXPECT_EQ(lineAt(325, 20), "Background: ");
    EXPECT_EQ(lineAt(325, 250), "Window Transparency Level: 128");

    backend.answerMessageBox(gui::Answer::Yes);  // Beta is dropped unsaved
    choose(kCmdOpen, startupFolder + "/themes/Alpha/Alpha.the");
    EXPECT_EQ(lineAt(325, 0), "Theme: Alpha.the");
    EXPECT_EQ(lineAt(325, 20), "Background: bg.raw");
    EXPECT_EQ(lineAt(325, 60), "Game Window: window.raw");
    EXPECT_EQ(lineAt(325, 250), "Window Transparency Level: 200");
    EXPECT_EQ(fieldPixel(), raster::screenColor(kWhiteAt200));
}

}  // namespace
}  // namespace vnk::mendrit::testing
