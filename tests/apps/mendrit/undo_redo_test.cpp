/*
 * Tests of the theme editor's undo and redo history and of the saved state it tracks. The UndoTest
 * fixture creates and saves theme "Art", writes media files into its folder and returns to the
 * game folder. Its helpers pick media, import a picture, run scripted dialogs and read the lines
 * the window draws. Seen bundles what the user can observe: the Undo and Redo menu texts and
 * whether they are enabled, Save's enabled state and the saved flag. One table-driven test
 * applies, undoes and redoes each kind of change in turn. Further tests cover the hundred-step
 * limit, the interplay with Save, Open and New, and a parameterised suite for Save and Exit.
 */
#include "apps/mendrit/shell/command_ids.h"
#include "core/theme/theme_file.h"
#include "tests/apps/mendrit/editor_fixture.h"
#include "tests/support/media_bytes.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <gmock/gmock.h>

#include <functional>

namespace vnk::mendrit::testing {
namespace {

using gui::Answer;
using gui::Key;
using headless::DialogScript;

// Theme "Art" made and saved with its media files in its folder; the game
// folder current again.
class UndoTest : public EditorTest {
public:
    void SetUp() override {
        EditorTest::SetUp();
        createTheme("Art");
        saveTheme();
        // Returning to the game folder means later relative paths and the next save start from the
        // same place.
        fs::current_path(startupFolder);
        themeFolder = startupFolder + "/themes/Art/";
        // A later undo of an imported picture expects bg.raw's first pixel back as 0xF800.
        writeRaw(themeFolder + "bg.raw", 320 * 240, 248, 0, 0);
        writeRaw(themeFolder + "win.raw", 100 * 200, 255, 255, 255);
        writeRaw(themeFolder + "blocks.raw", 700, 0, 252, 0);
        writeBytes(themeFolder + "tune.mod", vnk::testing::modBytes());
        writeBytes(themeFolder + "a.wav", vnk::testing::waveBytes());
        // Records are cleared so that each test sees only its own dialogs and message boxes.
        backend.clearRecords();
    }

    // The file is queued before the click, so the menu command's chooser picks it from the theme's
    // folder.
    void choose(int command, const std::string& name) {
        backend.chooseFile(themeFolder + name);
        ASSERT_TRUE(window->clickMenu(command));
    }

    // A paint program's picture imported as the background, as it is.
    void importBackground(const std::string& name, QColor color) {
        const std::string path = startupFolder + "/paint/" + name;
        fs::create_directories(startupFolder + "/paint");
        QImage image(320, 240, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        backend.chooseFile(path);
        backend.scriptDialog([](DialogDriver& d) { d.click(kImportButton); });
        ASSERT_TRUE(window->clickMenu(kCmdImportPicture));
    }

    void dialog(int command, DialogScript script) {
        backend.scriptDialog(std::move(script));
        ASSERT_TRUE(window->clickMenu(command));
    }

    // Returns the first drawn text at exactly (x, y). "(none)" keeps a comparison readable when
    // nothing is drawn there.
    std::string lineAt(int x, int y) const {
        for (const auto& t : window->texts()) {
            if (t.x == x && t.y == y) return t.text;
        }
        return "(none)";
    }

    // What the user sees of the history and the saved state.
    struct Seen {
        std::string undo;
        bool undoEnabled;
        std::string redo;
        bool redoEnabled;
        bool saveEnabled;
        bool saved;
        bool operator==(const Seen&) const = default;
    };
    // Member order matches Seen's fields, so each expectation lists them in the same order.
    Seen seen() const {
        return {window->menuItemText(kCmdUndo),      window->isMenuItemEnabled(kCmdUndo),
                window->menuItemText(kCmdRedo),      window->isMenuItemEnabled(kCmdRedo),
                window->isMenuItemEnabled(kCmdSave), shell->objects.theme.themeSaved};
    }

    std::string themeFolder;
};

// Declared here so that gtest can print Seen values in the failures of the tests below; the
// definition is at the end.
void PrintTo(const UndoTest::Seen& s, std::ostream* os);

// Only the first pixel is shown, as a decimal number; at() throws on an empty picture instead of
// reading past it.
std::string pixelsOf(const std::vector<raster::Pixel16>& pixels) { return std::to_string(pixels.at(0)); }

struct Change {
    const char* step;
    std::function<void(UndoTest&)> make;
    std::function<std::string(const theme::Theme&)> field;
    int lineX, lineY;  // the panel's line of it; (0, 0): none beside the theme's name
    std::string lineAfter;
};

TEST_F(UndoTest, EachChangeUndoneAndDoneAgain) {
    // Both factories capture by value, so each stored lambda outlives the factory call that built
    // it.
    const auto media = [](int command, const char* name) {
        return [command, name](UndoTest& t) { t.choose(command, name); };
    };
    const auto inDialog = [](int command, DialogScript script) {
        return [command, script](UndoTest& t) { t.dialog(command, script); };
    };
    // Each row names the step as the Undo and Redo menus show it, how to make the change, how to
    // read the changed field and which panel line shows it.
    const Change changes[] = {
        {"Background", media(kCmdBackground, "bg.raw"),
         [](const theme::Theme& th) { return th.names.background + " " + pixelsOf(th.backgroundPixels()); }, 325, 20,
         "Background: bg.raw"},
        {"Blocks", media(kCmdBlocks, "blocks.raw"),
         [](const theme::Theme& th) { return th.names.blocks + " " + std::to_string(th.shape(3).blockPixels[0]); }, 325,
         40, "Blocks: blocks.raw"},
        {"Game Window", media(kCmdGameWindow, "win.raw"),
         [](const theme::Theme& th) { return th.names.gameWindow + " " + pixelsOf(th.gameWindowPixels()); }, 325, 60,
         "Game Window: win.raw"},
        {"Import Picture", [](UndoTest& t) { t.importBackground("sky.png", QColor(0, 0, 255)); },
         [](const theme::Theme& th) { return th.names.background + " " + pixelsOf(th.backgroundPixels()); }, 325, 20,
         "Background: sky.raw"},
        {"Music", media(kCmdMusic, "tune.mod"), [](const theme::Theme& th) { return th.names.music; }, 325, 100,
         "Music: tune.mod"},
        {"Place Block Sound", media(kCmdPlaceBlockSound, "a.wav"),
         [](const theme::Theme& th) { return th.names.placeBlockSound; }, 335, 140, "Place Block: a.wav"},
        {"1,2,3 Lines Sound", media(kCmdLinesSound, "a.wav"),
         [](const theme::Theme& th) { return th.names.linesSound; }, 335, 160, "1,2,3 Lines: a.wav"},
        {"Kludro (4 Lines) Sound", media(kCmdFourLinesSound, "a.wav"),
         [](const theme::Theme& th) { return th.names.fourLinesSound; }, 335, 180, "Kludro (4 Lines): a.wav"},
        {"Change Level Sound", media(kCmdChangeLevelSound, "a.wav"),
         [](const theme::Theme& th) { return th.names.changeLevelSound; }, 335, 200, "Change Level: a.wav"},
        {"Game Over Sound", media(kCmdGameOverSound, "a.wav"),
         [](const theme::Theme& th) { return th.names.gameOverSound; }, 335, 220, "Game Over: a.wav"},
        {"Starting Volume",
         inDialog(kCmdStartingVolume,
                  [](DialogDriver& d) {
                      d.type(kMusicVolumeValue, "20");
                      d.type(kSoundVolumeValue, "30");
                      d.click(gui::kIdOk);
                  }),
         [](const theme::Theme& th) {
             return std::to_string(th.getMusicVolume()) + " " + std::to_string(th.getSoundVolume());
         },
         325, 270, "Music Volume: 20"},
        {"Transparency",
         inDialog(kCmdTransparencyLevel,
                  [](DialogDriver& d) {
                      d.type(kLevelValue, "200");
                      d.click(kLevelApply);
                      d.click(gui::kIdOk);
                  }),
         [](const theme::Theme& th) { return std::to_string(th.getWindowTransparency()); }, 325, 250,
         "Window Transparency Level: 200"},
        {"Font Color",
         inDialog(kCmdFontOptions,
                  [](DialogDriver& d) {
                      d.type(kFontColorValue, "31");
                      d.click(kFontColorApply);
                      d.click(gui::kIdOk);
                  }),
         [](const theme::Theme& th) { return std::to_string(th.getFontColor()); }, 5, 250, "Font Color: 31"},
        {"Font Shadow Color",
         inDialog(kCmdFontOptions,
                  [](DialogDriver& d) {
                      d.type(kShadowColorValue, "2016");
                      d.click(kShadowColorApply);
                      d.click(gui::kIdOk);
                  }),
         [](const theme::Theme& th) { return std::to_string(th.getFontShadowColor()); }, 5, 270,
         "Font Shadow Color: 2016"},
        {"Font Shadow",
         inDialog(kCmdFontOptions,
                  [](DialogDriver& d) {
                      d.click(kShadowNo);
                      d.click(gui::kIdOk);
                  }),
         [](const theme::Theme& th) { return std::to_string(th.getUseFontShadow()); }, 5, 290, "Use Font Shadow: NO"},
        {"Description",
         inDialog(kCmdDescription,
                  [](DialogDriver& d) {
                      d.type(kDescriptionText, "Drawn by me");
                      d.click(gui::kIdOk);
                  }),
         [](const theme::Theme& th) { return th.getDescription(); }, 325, 0, "Theme: Art.the"},
    };

    // Empty before the first row, so the first Undo expectation is the bare menu text with Undo
    // disabled.
    std::string previous;  // the step before, saved since
    for (const Change& change : changes) {
        SCOPED_TRACE(change.step);
        const std::string step = change.step;
        // For example, after the Background row the next row expects "&Undo Background\tCtrl+Z",
        // because saving keeps the history.
        const std::string undoPrevious = previous.empty() ? "&Undo\tCtrl+Z" : "&Undo " + previous + "\tCtrl+Z";
        const std::string fieldBefore = change.field(theme());
        const std::string lineBefore = lineAt(change.lineX, change.lineY);
        // The client pixels are captured so that undo can be checked to restore exactly what was
        // drawn.
        const raster::Surface shownBefore = window->client();
        // Before each change the theme is saved, Redo is empty and Save is grayed.
        ASSERT_EQ(seen(), (Seen{undoPrevious, !previous.empty(), "&Redo\tCtrl+Y", false, false, true}));

        change.make(*this);
        const std::string fieldAfter = change.field(theme());
        const raster::Surface shownAfter = window->client();
        EXPECT_NE(fieldAfter, fieldBefore);
        EXPECT_EQ(lineAt(change.lineX, change.lineY), change.lineAfter);
        // The change makes the theme unsaved, enables Save and names this step on Undo.
        EXPECT_EQ(seen(), (Seen{"&Undo " + step + "\tCtrl+Z", true, "&Redo\tCtrl+Y", false, true, false}));

        // Undone: back as saved, so Save grays.
        ASSERT_TRUE(window->clickMenu(kCmdUndo));
        EXPECT_EQ(change.field(theme()), fieldBefore);
        EXPECT_EQ(lineAt(change.lineX, change.lineY), lineBefore);
        EXPECT_EQ(window->client().pixels, shownBefore.pixels);
        // Undo returns to the saved state, so Save grays again and Redo now names the step.
        EXPECT_EQ(seen(), (Seen{undoPrevious, !previous.empty(), "&Redo " + step + "\tCtrl+Y", true, false, true}));

        // Done again: changed once more.
        ASSERT_TRUE(window->clickMenu(kCmdRedo));
        // Redo gives the same field value and drawing as the first time the change was made.
        EXPECT_EQ(change.field(theme()), fieldAfter);
        EXPECT_EQ(lineAt(change.lineX, change.lineY), change.lineAfter);
        EXPECT_EQ(window->client().pixels, shownAfter.pixels);
        EXPECT_EQ(seen(), (Seen{"&Undo " + step + "\tCtrl+Z", true, "&Redo\tCtrl+Y", false, true, false}));

        // Saving here makes the next row start from a saved theme.
        saveTheme();
        fs::current_path(startupFolder);
        previous = step;
    }
}

TEST_F(UndoTest, AHundredStepsBackByTheKeysAndANewChangeDropsWhatCouldBeRedone) {
    // All 101 applies happen in one dialog, and each Apply is its own step in the history.
    dialog(kCmdTransparencyLevel, [](DialogDriver& d) {
        for (int level = 1; level <= 101; ++level) {
            d.type(kLevelValue, std::to_string(level));
            d.click(kLevelApply);
        }
        d.click(gui::kIdOk);
    });
    // Only 100 undos succeed; the 101st key press reports nothing done.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(window->pressKey(Key::Z, gui::Ctrl)) << i;
    EXPECT_FALSE(window->pressKey(Key::Z, gui::Ctrl));
    // The oldest step made way: the level stays at the first one applied, and
    // the saved state is out of reach.
    EXPECT_EQ(theme().getWindowTransparency(), 1);
    EXPECT_FALSE(theme().themeSaved);
    EXPECT_TRUE(window->isMenuItemEnabled(kCmdSave));

    // Ctrl+Y and Ctrl+Shift+Z both redo, taking the level from 1 through 2 to 3.
    EXPECT_TRUE(window->pressKey(Key::Y, gui::Ctrl));
    EXPECT_TRUE(window->pressKey(Key::Z, gui::Ctrl | gui::Shift));
    EXPECT_EQ(theme().getWindowTransparency(), 3);
    // A new change after undoing clears the redo steps, so Redo grays and Ctrl+Y does nothing.
    dialog(kCmdDescription, [](DialogDriver& d) {
        d.type(kDescriptionText, "New");
        d.click(gui::kIdOk);
    });
    EXPECT_EQ(window->menuItemText(kCmdUndo), "&Undo Description\tCtrl+Z");
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdRedo));
    EXPECT_FALSE(window->pressKey(Key::Y, gui::Ctrl));
    // Reaching the history's limit shows no message box.
    EXPECT_TRUE(backend.messageBoxes().empty());
}

TEST_F(UndoTest, SaveNewAndOpenAndTheHistory) {
    choose(kCmdBackground, "bg.raw");
    saveTheme();
    ASSERT_EQ(theme::fieldText(theme().record().background), "bg.raw");

    // Undone after the save: changed, and saved again the theme names no background.
    ASSERT_TRUE(window->clickMenu(kCmdUndo));
    // Undoing after a save makes the theme unsaved again, since the saved state was the step
    // undone.
    EXPECT_FALSE(theme().themeSaved);
    EXPECT_TRUE(theme().names.background.empty());
    saveTheme();
    // Saving writes the undone state, with an empty background field, and Redo still works
    // afterwards.
    EXPECT_EQ(theme::fieldText(theme().record().background), "");
    ASSERT_TRUE(window->clickMenu(kCmdRedo));
    EXPECT_EQ(theme().names.background, "bg.raw");

    // A failed save keeps the history.
    fs::rename(themeFolder, startupFolder + "/away");
    backend.clearRecords();
    saveTheme();
    EXPECT_THAT(messageTexts(), ::testing::ElementsAre("Are you sure you want to save?",
                                                       "Can't set current directory. Make sure theme name and "
                                                       "directory match."));
    EXPECT_TRUE(window->isMenuItemEnabled(kCmdUndo));
    // The folder is put back and the game folder made current so the steps after this start as
    // before.
    fs::rename(startupFolder + "/away", themeFolder);
    fs::current_path(startupFolder);

    // An imported picture taken back: the theme's field goes back, the file stays.
    importBackground("sky.png", QColor(0, 0, 255));
    ASSERT_EQ(theme().names.background, "sky.raw");
    ASSERT_TRUE(window->clickMenu(kCmdUndo));
    EXPECT_EQ(theme().names.background, "bg.raw");
    // Undo restores both bg.raw's name and its pixels, while sky.raw stays on disk.
    EXPECT_EQ(theme().backgroundPixels()[0], 0xF800);
    EXPECT_TRUE(fs::exists(themeFolder + "sky.raw"));

    // Open and New start afresh.
    backend.answerMessageBox(Answer::Yes);  // drop the unsaved change
    backend.chooseFile(themeFolder + "Art.the");
    ASSERT_TRUE(window->clickMenu(kCmdOpen));
    // Open starts an empty history, and New at 446 does the same.
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdUndo));
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdRedo));
    choose(kCmdMusic, "tune.mod");
    EXPECT_TRUE(window->isMenuItemEnabled(kCmdUndo));
    backend.answerMessageBox(Answer::Yes);
    createTheme("Other");
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdUndo));
    EXPECT_EQ(window->menuItemText(kCmdUndo), "&Undo\tCtrl+Z");
}

// The saved state across the history's branches, as the user meets it: Save
// enabled or grayed, and Exit asking before unsaved work is lost or not.
class SavedStateTest;
// A case names a test, gives the steps run after the saved change and states whether the theme
// should then count as saved.
struct SavedStateCase {
    const char* label;
    std::function<void(SavedStateTest&)> after;  // what follows a change that was saved
    bool saved;
};

class SavedStateTest : public UndoTest, public ::testing::WithParamInterface<SavedStateCase> {
public:
    void undo() { ASSERT_TRUE(window->clickMenu(kCmdUndo)); }
    void redo() { ASSERT_TRUE(window->clickMenu(kCmdRedo)); }
    bool canUndo() const { return window->isMenuItemEnabled(kCmdUndo); }
    // `count` steps, each a level applied in the transparency dialog.
    void changes(int count) {
        dialog(kCmdTransparencyLevel, [count](DialogDriver& d) {
            for (int level = 1; level <= count; ++level) {
                d.type(kLevelValue, std::to_string(level));
                d.click(kLevelApply);
            }
            d.click(gui::kIdOk);
        });
    }
};

void PrintTo(const SavedStateCase& c, std::ostream* os) { *os << c.label; }

TEST_P(SavedStateTest, SaveAndExitFollowTheSavedStep) {
    dialog(kCmdDescription, [](DialogDriver& d) {
        d.type(kDescriptionText, "Saved");
        d.click(gui::kIdOk);
    });
    saveTheme();
    // The steps run after the Description change has been saved.
    GetParam().after(*this);
    const bool saved = GetParam().saved;
    EXPECT_EQ(theme().themeSaved, saved);
    EXPECT_EQ(window->isMenuItemEnabled(kCmdSave), !saved);
    backend.clearRecords();
    // The No is used only when Exit asks; when Exit does not ask, the window closes.
    backend.answerMessageBox(Answer::No);
    ASSERT_TRUE(window->clickMenu(kCmdExit));
    if (saved) {
        EXPECT_TRUE(backend.messageBoxes().empty());
        EXPECT_TRUE(window->isDestroyed());
    } else {
        EXPECT_THAT(messageTexts(), ::testing::ElementsAre("Your theme has not been saved.\nQuit the program?"));
        EXPECT_FALSE(window->isDestroyed());
    }
}

// The label becomes each test's name, so labels must be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Branches, SavedStateTest,
    ::testing::Values(
        SavedStateCase{"undo_redo", [](SavedStateTest& s) { s.undo(), s.redo(); },
                       true},
        // The new change replaces the saved step: nothing reached later is the saved theme.
        SavedStateCase{"undo_change_undo_redo",
                       [](SavedStateTest& s) {
                           // The undo reaches the saved state, and the new change replaces the
                           // saved step, so the undo and redo after it never reach the saved theme
                           // again.
                           s.undo();
                           s.changes(1);
                           s.undo();
                           s.redo();
                       },
                       false},
        // 100 steps are kept: the saved one is the oldest state still reached...
        SavedStateCase{"hundred_changes_all_undone",
                       [](SavedStateTest& s) {
                           // Undoing all 100 changes returns exactly to the saved step, which is
                           // still within reach.
                           s.changes(100);
                           for (int i = 0; i < 100; ++i) s.undo();
                       },
                       true},
        // ...one more pushes it out, and no undo brings the saved theme back.
        SavedStateCase{"saved_step_pushed_out",
                       [](SavedStateTest& s) {
                           // With 101 changes, the saved step is the one dropped, and undo stops
                           // one state later.
                           s.changes(101);
                           for (int i = 0; i < 100; ++i) s.undo();
                           EXPECT_FALSE(s.canUndo());
                       },
                       false}),
    [](const ::testing::TestParamInfo<SavedStateCase>& named) { return std::string(named.param.label); });

// Prints each Seen field with its label, so that a failed comparison shows which part differed.
void PrintTo(const UndoTest::Seen& s, std::ostream* os) {
    *os << "{undo \"" << s.undo << "\" " << s.undoEnabled << ", redo \"" << s.redo << "\" " << s.redoEnabled
        << ", save " << s.saveEnabled << ", saved " << s.saved << "}";
}

}  // namespace
}  // namespace vnk::mendrit::testing
