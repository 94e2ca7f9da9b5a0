/*
 * Exercises the editor's media menu commands (music, sounds and raw pictures) against a recording
 * GUI backend. Each test queues file-chooser and message-box answers on the backend before
 * clicking a menu item. It then inspects the recorded dialogs, the message boxes, and the theme's
 * stored names and saved flag. MediaTest starts every test from a theme named "Media" that has
 * been created and saved, back in the startup folder, with the backend's records cleared. Judging
 * whether the game can play a file happens in posted work, which a test runs explicitly with
 * runPostedWork.
 */
#include "apps/mendrit/shell/command_ids.h"
#include "tests/apps/mendrit/editor_fixture.h"
#include "tests/support/media_bytes.h"

namespace vnk::mendrit::testing {
namespace {

class MediaTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        createTheme("Media");
        saveTheme();
        fs::current_path(startupFolder);  // Save left the theme folder current
        // Clearing after the save keeps its dialogs out of later counts, such as the one expecting
        // exactly one Copy File box per case.
        backend.clearRecords();
    }
};

TEST_F(MediaTest, EachCommandOffersItsFilterAndStoresTheBareName) {
    struct Case {
        int command;
        const char* file;
        const char* filter;
        // Member pointer to the ThemeNames field the command should fill, read back with .* in the
        // loop.
        const std::string theme::ThemeNames::*name;
    };
    const Case cases[] = {
        {kCmdMusic, "tune.XM", "Music Module File (*.mod;*.s3m;*.mtm;*.xm)", &theme::ThemeNames::music},
        {kCmdPlaceBlockSound, "place.wav", "Wave File (*.wav)", &theme::ThemeNames::placeBlockSound},
        {kCmdLinesSound, "lines.wav", "Wave File (*.wav)", &theme::ThemeNames::linesSound},
        {kCmdFourLinesSound, "four.wav", "Wave File (*.wav)", &theme::ThemeNames::fourLinesSound},
        {kCmdChangeLevelSound, "level.wav", "Wave File (*.wav)", &theme::ThemeNames::changeLevelSound},
        {kCmdGameOverSound, "over.wav", "Wave File (*.wav)", &theme::ThemeNames::gameOverSound},
        {kCmdBackground, "bg.raw", "Raw File Format (*.raw)", &theme::ThemeNames::background},
        {kCmdBlocks, "blocks.raw", "Raw File Format (*.raw)", &theme::ThemeNames::blocks},
        {kCmdGameWindow, "window.raw", "Raw File Format (*.raw)", &theme::ThemeNames::gameWindow},
    };
    // The background's colour 248,0,0 is what the preview checks at the end expect as 0xF800: 248
    // >> 3 is 31, and 31 << 11 is 0xF800.
    writeRaw("elsewhere/bg.raw", 320 * 240, 248, 0, 0);
    writeRaw("elsewhere/blocks.raw", 70 * 10, 0, 252, 0);
    writeRaw("elsewhere/window.raw", 100 * 200, 0, 0, 248);
    // This test never runs posted work, so the three bytes in each sound file are never judged.
    for (const char* sound : {"tune.XM", "place.wav", "lines.wav", "four.wav", "level.wav", "over.wav"}) {
        writeBytes(std::string("elsewhere/") + sound, {1, 2, 3});
    }
    for (const Case& c : cases) {
        // Set before each pick so the check below shows that this command alone cleared the flag.
        theme().themeSaved = true;
        // Answers are queued before the click, and the backend hands them to the dialogs the
        // command opens.
        backend.chooseFile(startupFolder + "/elsewhere/" + c.file);
        backend.answerMessageBox(gui::Answer::No);  // not copied into the theme's folder
        ASSERT_TRUE(window->clickMenu(c.command));
        EXPECT_EQ(backend.fileDialogs().back().filter.description, c.filter);
        // Only the bare file name is stored, with its case kept as chosen (tune.XM), and without
        // the elsewhere/ folder.
        EXPECT_EQ(theme().names.*c.name, c.file);
        EXPECT_FALSE(theme().themeSaved) << c.file;
    }
    // Nothing but the offers to copy, each declined.
    ASSERT_EQ(backend.messageBoxes().size(), std::size(cases));
    for (const auto& box : backend.messageBoxes()) EXPECT_EQ(box.request.caption, "Copy File");
    // Read from the folder it was picked in: the preview shows it.
    EXPECT_EQ(shell->objects.frame.pixels()[0], 0xF800);
    EXPECT_EQ(window->client().at(0, 0), raster::screenColor(0xF800));
}

TEST_F(MediaTest, SecondChoiceStartsAtTheFirstChosenFile) {
    writeBytes("sounds/a.wav", {0});
    backend.chooseFile("sounds/a.wav");
    backend.answerMessageBox(gui::Answer::No);  // not copied into the theme's folder
    // The first pick sets the chooser's folder and name; the cancel queued next applies to the
    // lines-sound chooser.
    window->clickMenu(kCmdPlaceBlockSound);
    backend.cancelFileChooser();
    window->clickMenu(kCmdLinesSound);
    // Answering Yes to the unsaved-changes question lets Open go on to its chooser, which is then
    // cancelled.
    backend.answerMessageBox(gui::Answer::Yes);  // the theme has changed
    backend.cancelFileChooser();
    window->clickMenu(kCmdOpen);

    ASSERT_EQ(backend.fileDialogs().size(), 3u);
    // Before any pick, the chooser starts in the current folder, which SetUp made the startup
    // folder.
    EXPECT_EQ(backend.fileDialogs()[0].startFolder, startupFolder);  // the current folder
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(backend.fileDialogs()[i].startFolder, startupFolder + "/sounds");
        EXPECT_EQ(backend.fileDialogs()[i].initialName, "a.wav");
    }
    // Cancels keep the last choice and change nothing.
    EXPECT_EQ(shell->chooser.fullPath(), startupFolder + "/sounds/a.wav");
    EXPECT_EQ(shell->chooser.fileTitle(), "a.wav");
    // The cancelled lines-sound pick leaves that name empty, even though the chooser still
    // remembers a.wav.
    EXPECT_TRUE(theme().names.linesSound.empty());
}

TEST_F(MediaTest, CancelledChoiceLeavesTheThemeSaved) {
    backend.cancelFileChooser();
    window->clickMenu(kCmdBackground);
    EXPECT_TRUE(theme().themeSaved);
    // Save stays disabled because the fixture saved the theme and the cancelled pick marked
    // nothing as changed.
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdSave));
}

TEST_F(MediaTest, RefusedFilesStillMarkTheThemeChanged) {
    struct Case {
        int command;
        std::string file;
        std::size_t bytes;
        const char* message;
        const std::string theme::ThemeNames::*name;
    };
    // At one over the limit quoted in the message, the length check refuses this name even though
    // its 320*240*3 bytes would suit a background.
    const std::string longName = std::string(77, 'L') + ".raw";  // 81 characters
    const Case cases[] = {
        {kCmdBackground, "small.raw", 40, "Error: Invalid file size", &theme::ThemeNames::background},
        {kCmdGameWindow, "small.raw", 40, "Error: Invalid file size", &theme::ThemeNames::gameWindow},
        {kCmdBlocks, "small.raw", 40, "Error: Invalid file size", &theme::ThemeNames::blocks},
        {kCmdBackground, longName, 320 * 240 * 3, "File name too long (Maximum 80 characters).",
         &theme::ThemeNames::background},
        {kCmdMusic, std::string(77, 'M') + ".mod", 3, "File name too long (Maximum 80 characters).",
         &theme::ThemeNames::music},
    };
    for (const Case& c : cases) {
        // At 40 bytes, the file is below every picture size, so all three raw commands refuse it.
        writeBytes(startupFolder + "/media/" + c.file, std::vector<unsigned char>(c.bytes, 7));
        theme().themeSaved = true;
        // Disabling Save first shows that a refused file still enables it again.
        window->setMenuItemEnabled(kCmdSave, false);
        backend.clearRecords();
        backend.chooseFile(startupFolder + "/media/" + c.file);
        backend.answerMessageBox(gui::Answer::No);  // not copied into the theme's folder
        window->clickMenu(c.command);
        // Exactly two boxes appear: the copy offer first, then the refusal.
        ASSERT_EQ(messageTexts().size(), 2u) << c.file;
        EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Copy File");
        EXPECT_EQ(messageTexts()[1], c.message) << c.file;
        EXPECT_TRUE((theme().names.*c.name).empty());
        EXPECT_FALSE(theme().themeSaved);
        EXPECT_TRUE(window->isMenuItemEnabled(kCmdSave));
    }
}

// Judged once picked, off the window's thread: what the game cannot play gets
// Check Theme's words for it, and the pick stands as the setter stored it.
TEST_F(MediaTest, APickTheGameCannotPlayIsKeptWithCheckThemesWords) {
    const std::string themeFolder = startupFolder + "/themes/Media/";
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    // These files sit in the theme's own folder, so no Copy File offer comes and no answer is
    // queued.
    writeBytes(themeFolder + "sky.mod", png);  // a picture under a module's name
    writeBytes(themeFolder + "tune.mod", vnk::testing::modBytes());
    writeBytes(themeFolder + "boom.wav", vnk::testing::modBytes());  // a module under a wave's name
    writeBytes(themeFolder + "good.wav", vnk::testing::waveBytes());
    struct Case {
        int command;
        const char* file;
        const char* warning;  // nothing: it plays
        const char* caption;
    };
    const Case cases[] = {
        {kCmdMusic, "sky.mod", "error: music: \"sky.mod\" is music the game cannot play (ModPlug_Load failed)",
         "Music"},
        {kCmdMusic, "tune.mod", nullptr, nullptr},
        {kCmdGameOverSound, "boom.wav", "error: gameOverSound: \"boom.wav\" is not a wave file", "Game Over Sound"},
        {kCmdPlaceBlockSound, "good.wav", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        backend.clearRecords();
        backend.chooseFile(themeFolder + c.file);
        ASSERT_TRUE(window->clickMenu(c.command));
        // The verdict comes from posted work, so a warning can only appear after the backend runs
        // it.
        backend.runPostedWork();
        if (c.warning) {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{c.warning});
            EXPECT_EQ(backend.messageBoxes()[0].request.caption, c.caption);
            EXPECT_EQ(backend.messageBoxes()[0].request.icon, gui::Icon::Warning);
        } else {
            EXPECT_TRUE(messageTexts().empty()) << c.file;
        }
    }
    // tune.mod replaced the unplayable sky.mod, while boom.wav stays stored despite its warning.
    EXPECT_EQ(theme().names.music, "tune.mod");
    EXPECT_EQ(theme().names.gameOverSound, "boom.wav");

    // A verdict that comes back after another pick took the file's place concerns the theme no longer.
    backend.clearRecords();
    // sky.mod is replaced by tune.mod before any posted work runs, so the failing verdict for
    // sky.mod must be dropped.
    backend.chooseFile(themeFolder + "sky.mod");
    window->clickMenu(kCmdMusic);
    backend.chooseFile(themeFolder + "tune.mod");
    window->clickMenu(kCmdMusic);
    backend.runPostedWork();
    EXPECT_TRUE(messageTexts().empty());
}

}  // namespace
}  // namespace vnk::mendrit::testing
