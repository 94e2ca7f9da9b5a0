/*
 * Tests editor habits through the whole shell on the headless backend: the recent-themes menu and
 * its settings file, files dropped on the main window, the dialog that asks which sound a dropped
 * wave is, and the font options colour chooser. Each test scripts dialogs and message box answers
 * beforehand, drives menu commands and drops, then checks the recorded boxes, menu texts and theme
 * state. savedTheme returns to the start-up folder after each save, because a save makes the theme
 * folder current.
 */
#include "apps/mendrit/shell/command_ids.h"
#include "core/raster/frame_buffer.h"
#include "core/theme/theme_file.h"
#include "tests/apps/mendrit/editor_fixture.h"
#include "tests/support/media_bytes.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <gmock/gmock.h>

namespace vnk::mendrit::testing {
namespace {

using gui::Answer;
using ::testing::ElementsAre;

// Tail appended to every refused drop message checked below.
constexpr const char* kWhatCanBeDropped =
    "\n\nDrop one file at a time on the editor's window: a picture (a .raw picture or any picture file the "
    "editor can import), a theme file (.the), a music module (.mod, .s3m, .mtm, .xm) or a sound (.wav).";

class HabitsTest : public EditorTest {
protected:
    // An absolute path, since saving and opening change the current directory.
    std::string at(const std::string& relative) const { return startupFolder + "/" + relative; }

    // Theme N made and saved: it is the newest recent theme.
    std::string savedTheme(const std::string& name) {
        createTheme(name);
        saveTheme();
        fs::current_path(startupFolder);
        return at("themes/" + name + "/" + name + ".the");
    }

    std::string settingsText() const {
        // Settings are read from the configuration home the fixture sets, not the user's own.
        const auto bytes = readBytes(folder.configHome() + "/vornak-theme-kit/mendrit.cfg");
        return std::string(bytes.begin(), bytes.end());
    }

};

TEST_F(HabitsTest, RecentThemesListedNewestFirstAndAGoneOneLeavesWithAMessage) {
    // Before any save, every recent-theme item is hidden.
    for (int i = 0; i < kRecentThemeCount; ++i) EXPECT_FALSE(window->isMenuItemVisible(kCmdRecentTheme1 + i));
    const std::string first = savedTheme("First");
    // One opened from a folder of the user's, '&' in its name shown as itself.
    theme::ThemeFileRecord record = theme::emptyRecord();
    // Written straight to disk, in a folder outside the themes folder.
    theme::setNameFieldText(record.themeFile, theme::kNameFieldWidth, "Keep.the");
    fs::create_directories(at("Mine & Yours"));
    ASSERT_TRUE(theme::writeThemeFile(at("Mine & Yours/Keep.the"), record));
    // A dropped theme opens and joins the recent list like a saved one.
    window->dropFiles({at("Mine & Yours/Keep.the")});
    const std::string second = at("Mine & Yours/Keep.the");
    // The menu shows the path relative to the start-up folder, after an "&1" prefix, with the
    // ampersand doubled so it shows as itself.
    EXPECT_EQ(window->menuItemText(kCmdRecentTheme1), "&1 Mine && Yours/Keep.the");
    EXPECT_EQ(window->menuItemText(kCmdRecentTheme1 + 1), "&2 themes/First/First.the");
    EXPECT_TRUE(window->isMenuItemVisible(kCmdRecentTheme1 + 1));
    EXPECT_FALSE(window->isMenuItemVisible(kCmdRecentTheme1 + 2));
    // The settings file holds full paths, newest first, one per line after the header.
    EXPECT_EQ(settingsText(),
              "# Mendrit's settings: the themes opened or saved last, newest first.\n"
              "recent_theme " +
                  second + "\nrecent_theme " + first + "\n");

    // Five themes: the oldest leaves the list.
    for (const char* name : {"C", "D", "E"}) savedTheme(name);
    EXPECT_EQ(window->menuItemText(kCmdRecentTheme1 + 3), "&4 Mine && Yours/Keep.the");

    // Chosen, an existing one opens; one deleted meanwhile is removed and said so.
    backend.clearRecords();
    // Opening Keep moves it to the top, giving Keep, E, D, C, so D becomes the third item.
    ASSERT_TRUE(window->clickMenu(kCmdRecentTheme1 + 3));
    EXPECT_EQ(theme().getThemeFileName(), "Keep.the");
    EXPECT_TRUE(messageTexts().empty());
    fs::remove(at("themes/D/D.the"));
    // D's file is gone: it is removed with a message, the list becomes Keep, E, C, and the fourth
    // slot hides.
    ASSERT_TRUE(window->clickMenu(kCmdRecentTheme1 + 2));
    EXPECT_THAT(messageTexts(), ElementsAre("The theme " + at("themes/D/D.the") +
                                            " no longer exists. It was removed from the recent themes."));
    EXPECT_EQ(theme().getThemeFileName(), "Keep.the");
    EXPECT_FALSE(window->isMenuItemVisible(kCmdRecentTheme1 + 3));
    // Gone from the settings file too.
    EXPECT_EQ(settingsText().find("themes/D/"), std::string::npos);
}

TEST_F(HabitsTest, DropsWithNoThemeOpenOnlyATheme) {
    writeRaw(at("art/bg.raw"), 320 * 240, 0, 0, 248);
    writeBytes(at("art/tune.mod"), vnk::testing::modBytes());
    QImage(8, 8, QImage::Format_ARGB32).save(QString::fromStdString(at("art/sky.png")), "PNG");
    for (const char* file : {"art/bg.raw", "art/tune.mod", "art/sky.png"}) {
        ASSERT_TRUE(window->dropFiles({at(file)}));
        // With no theme loaded, a dropped picture or music file is ignored without any box or
        // dialog.
        EXPECT_TRUE(backend.messageBoxes().empty()) << file;
        EXPECT_TRUE(backend.dialogs().empty()) << file;
    }
    EXPECT_FALSE(theme().isLoaded());

    const std::string art = savedTheme("Art");
    createTheme("Other");
    backend.clearRecords();
    backend.answerMessageBox(Answer::Yes);  // drop the unsaved new theme
    // The drop first asks whether to drop the unsaved new theme.
    ASSERT_TRUE(window->dropFiles({art}));
    EXPECT_THAT(messageTexts(),
                ElementsAre("The current theme has not been saved.\nAre you sure you want to open a new theme?"));
    EXPECT_EQ(theme().getThemeFileName(), "Art.the");
    // A freshly opened theme counts as saved.
    EXPECT_TRUE(theme().themeSaved);
}

TEST_F(HabitsTest, DroppedMediaAsTheirCommandsAndOtherFilesSaySo) {
    savedTheme("Art");
    const std::string themeFolder = at("themes/Art/");
    writeBytes(at("art/tune.mod"), vnk::testing::modBytes());
    writeRaw(at("art/odd.raw"), 1000, 1, 2, 3);
    writeRaw(at("art/win.raw"), 100 * 200, 255, 255, 255);
    writeBytes(at("art/notes.txt"), {'x'});
    backend.clearRecords();

    // Outside the theme's folder: the copy offer first, as after a choice.
    backend.answerMessageBox(Answer::Yes);
    // Yes copies the file into the theme folder, stores its name, and labels the undo entry.
    ASSERT_TRUE(window->dropFiles({at("art/tune.mod")}));
    EXPECT_EQ(theme().names.music, "tune.mod");
    EXPECT_TRUE(fs::exists(themeFolder + "tune.mod"));
    EXPECT_EQ(window->menuItemText(kCmdUndo), "&Undo Music\tCtrl+Z");
    // No uses the file where it is; its white pixels become 0xFFFF.
    backend.answerMessageBox(Answer::No);
    ASSERT_TRUE(window->dropFiles({at("art/win.raw")}));
    EXPECT_EQ(theme().names.gameWindow, "win.raw");
    EXPECT_EQ(theme().gameWindowPixels()[0], 0xFFFF);

    backend.clearRecords();
    // 1000 pixels matches none of the three picture sizes.
    window->dropFiles({at("art/odd.raw")});
    window->dropFiles({at("art/notes.txt")});
    // Dropping more than one file at once is refused as a whole.
    window->dropFiles({at("art/tune.mod"), at("art/win.raw")});
    EXPECT_THAT(messageTexts(),
                ElementsAre("\"odd.raw\" has none of the sizes of a theme's pictures (320 x 240, 70 x 10, "
                            "100 x 200)." +
                                std::string(kWhatCanBeDropped),
                            "\"notes.txt\" cannot be dropped here." + std::string(kWhatCanBeDropped),
                            "2 files were dropped." + std::string(kWhatCanBeDropped)));
    EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Drop Files");
}

// A theme has five sounds: a dropped wave asks which one it is.
TEST_F(HabitsTest, ADroppedWaveAsksWhichSoundItIs) {
    savedTheme("Art");
    // Both waves are already in the theme folder, so no copy is offered.
    writeBytes(at("themes/Art/place.wav"), vnk::testing::waveBytes());
    writeBytes(at("themes/Art/boom.wav"), vnk::testing::waveBytes());
    // Place Block is set first, so the dialog's default moves past it.
    backend.chooseFile(at("themes/Art/place.wav"));
    ASSERT_TRUE(window->clickMenu(kCmdPlaceBlockSound));
    backend.clearRecords();

    backend.scriptDialog([](DialogDriver& d) {
        EXPECT_EQ(d.listItems(kWhichSoundList), (std::vector<std::string>{"Place Block", "1,2,3 Lines",
                                                                          "Kludro (4 Lines)", "Change Level",
                                                                          "Game Over"}));
        EXPECT_EQ(d.dialog().text(kWhichSoundFile), "Which of the theme's sounds is \"boom.wav\"?");
        // The first sound the theme lacks is offered.
        EXPECT_EQ(d.dialog().listSelection(kWhichSoundList), 1);
        EXPECT_EQ(d.dialog().focusedId(), kWhichSoundList);
        // A double-click picks index 2 and closes the dialog.
        d.doubleClick(kWhichSoundList, 2);
    });
    ASSERT_TRUE(window->dropFiles({at("themes/Art/boom.wav")}));
    EXPECT_EQ(backend.dialogs()[0].name, "WHICHSOUND");
    EXPECT_EQ(theme().names.fourLinesSound, "boom.wav");
    EXPECT_EQ(window->menuItemText(kCmdUndo), "&Undo Kludro (4 Lines) Sound\tCtrl+Z");

    // Cancelled: nothing changes.
    theme().themeSaved = true;
    backend.scriptDialog([](DialogDriver& d) { d.pressEscape(); });
    ASSERT_TRUE(window->dropFiles({at("themes/Art/boom.wav")}));
    // Cancelling does not apply the default choice either.
    EXPECT_TRUE(theme().names.linesSound.empty());
    EXPECT_TRUE(theme().themeSaved);
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(HabitsTest, FontOptionsColourChooserAppliesTheNearestValueAtOnce) {
    createTheme("Ink");
    backend.chooseColor(raster::rgb(200, 100, 50));  // 24.3, 24.7, 6.1 in 5-6-5: 24, 25, 6
    // The second colour dialog is cancelled.
    backend.chooseColor(std::nullopt);
    backend.scriptDialog([this](DialogDriver& d) {
        gui::Dialog& dialog = d.dialog();
        // 65504 is the new theme's font colour.
        EXPECT_EQ(dialog.fillColor(kFontColorSwatch), raster::screenColor(65504));
        EXPECT_EQ(dialog.fillColor(kShadowColorSwatch), raster::screenColor(0));

        // The box, the swatch, the theme and the preview follow at once, with no Apply.
        d.click(kFontColorChoose);
        // 24 << 11 + 25 << 5 + 6 = 49152 + 800 + 6 = 49958.
        EXPECT_EQ(dialog.text(kFontColorValue), "49958");
        EXPECT_EQ(dialog.fillColor(kFontColorSwatch), raster::screenColor(49958));
        EXPECT_EQ(theme().getFontColor(), 49958);
        EXPECT_EQ(shell->objects.font.color(), 49958) << "the preview composed with it";

        // Cancelled: the box stays; typed: the swatch follows.
        d.click(kShadowColorChoose);
        // After a cancelled chooser, the box keeps its value.
        EXPECT_EQ(dialog.text(kShadowColorValue), "0");
        d.type(kShadowColorValue, "31");
        EXPECT_EQ(dialog.fillColor(kShadowColorSwatch), raster::screenColor(31));
        d.click(gui::kIdOk);
    });
    ASSERT_TRUE(window->clickMenu(kCmdFontOptions));
    // Each colour dialog starts from its swatch's colour.
    EXPECT_EQ(backend.colorDialogs(), (std::vector<raster::Rgb32>{raster::screenColor(65504), raster::screenColor(0)}));
    EXPECT_EQ(theme().getFontColor(), 49958);
    EXPECT_EQ(theme().getFontShadowColor(), 0);  // typed, never applied
    EXPECT_EQ(window->menuItemText(kCmdUndo), "&Undo Font Color\tCtrl+Z");
    // Undo puts back the colour the theme had before the chooser.
    ASSERT_TRUE(window->clickMenu(kCmdUndo));
    EXPECT_EQ(theme().getFontColor(), 65504);
}

}  // namespace
}  // namespace vnk::mendrit::testing
