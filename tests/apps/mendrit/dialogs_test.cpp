/*
 * Drives the editor's dialogs through the headless backend. A test registers a script with
 * backend.scriptDialog, then clickMenu opens the dialog, and the script runs against it through a
 * DialogDriver. Afterwards the backend's records of dialogs and message boxes are checked. The
 * DialogTest fixture starts each case from a freshly created and saved theme, with the records
 * cleared, so any change to the theme or to the Save item shows. The cases cover the name limit,
 * the cancel paths, applying transparency, the volume ranges, the description length, and where
 * the font options dialog takes its colours from.
 */
#include "apps/mendrit/shell/command_ids.h"
#include "tests/apps/mendrit/editor_fixture.h"

#include <gmock/gmock.h>

namespace vnk::mendrit::testing {
namespace {

using gui::Answer;
using ::testing::ElementsAre;

// Each dialog case starts from a theme just saved, so a change shows.
class DialogTest : public EditorTest {
protected:
    // The base setup must run first. Creating and saving "Dlg" leaves themeSaved true and Save
    // disabled. Clearing the records afterwards makes dialogs()[0] and messageBoxes()[0] refer to
    // what the case itself opened.
    void SetUp() override {
        EditorTest::SetUp();
        createTheme("Dlg");
        saveTheme();
        backend.clearRecords();
    }
    // The Save menu item's enabled state is how these tests see whether the theme has unsaved
    // changes.
    bool saveEnabled() const { return window->isMenuItemEnabled(kCmdSave); }
};

// "N.the" must fit the record's 80-byte name field.
TEST_F(EditorTest, NewThemeTakesSeventySixCharactersAndRefusesMore) {
    // 1 + 75 characters gives 76, the longest accepted name. Adding "y" makes 77, which is
    // refused.
    const std::string name76 = "N" + std::string(75, 'x');
    backend.scriptDialog([&](DialogDriver& d) {
        // With 77 characters, OK leaves the dialog open, shows the "too long" box and puts focus
        // back in the name box 201.
        d.type(201, name76 + "y");
        d.click(1);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.dialog().focusedId(), 201);
        // Typing sets the box to the 76-character name, and Enter then presses the default button
        // OK (id 1), so the dialog's result is 1.
        d.type(201, name76);
        d.pressEnter();
    });
    window->clickMenu(kCmdNew);
    ASSERT_EQ(backend.dialogs().size(), 1u);
    EXPECT_EQ(backend.dialogs()[0].name, "NEWTHEME");
    EXPECT_EQ(backend.dialogs()[0].owner, window);
    EXPECT_EQ(backend.dialogs()[0].result, 1);
    EXPECT_EQ(messageTexts().front(), "Theme name is too long (Maximum 76 characters).");
    EXPECT_EQ(theme().getThemeFileName(), name76 + ".the");
    // Accepting a name also creates the theme's folder under themes/.
    EXPECT_TRUE(fs::is_directory("themes/" + name76));
}

TEST_F(DialogTest, NewThemeDeclinedOverwriteStillCountsAsNew) {
    // Answers No to the overwrite question, which is asked because "Dlg" already exists from
    // SetUp.
    backend.answerMessageBox(Answer::No);  // "already exists ... overwrite?"
    createTheme("Dlg");
    // Declining the overwrite still ends the name dialog with OK. The editor then treats the theme
    // as new and unsaved: Save and Play Game are enabled and themeSaved is false.
    EXPECT_EQ(backend.dialogs().back().result, 1);
    EXPECT_TRUE(saveEnabled());
    EXPECT_FALSE(theme().themeSaved);
    EXPECT_TRUE(window->isMenuItemEnabled(kCmdPlayGame));
}

// Cancel (button or Esc) in the three OK/Cancel dialogs changes nothing.
TEST_F(DialogTest, CancelLeavesThemeAndSaveAsTheyWere) {
    // Pairs each menu command with a script that types something and then leaves by a different
    // route: the Cancel button (id 2), Escape, or the close box.
    const std::pair<int, std::function<void(DialogDriver&)>> cases[] = {
        {kCmdNew,
         [](DialogDriver& d) {
             d.type(201, "Other");
             d.click(2);
         }},
        {kCmdStartingVolume,
         [](DialogDriver& d) {
             d.type(500, "1");
             d.pressEscape();
         }},
        {kCmdDescription,
         [](DialogDriver& d) {
             d.type(401, "changed");
             d.closeBox();
         }},
    };
    // Set on the theme directly rather than through the dialog, so that cancelling the description
    // dialog can be seen to keep it.
    theme().setDescription("kept");
    for (const auto& [command, script] : cases) {
        backend.scriptDialog(script);
        window->clickMenu(command);
        // The recorded result is 2 or 0, depending on which route closed the dialog.
        EXPECT_TRUE(backend.dialogs().back().result == 2 || backend.dialogs().back().result == 0);
        EXPECT_TRUE(theme().themeSaved) << command;
        EXPECT_FALSE(saveEnabled()) << command;
    }
    EXPECT_EQ(theme().getThemeFileName(), "Dlg.the");
    // 10 is a new theme's music volume, so the cancelled "1" never took effect.
    EXPECT_EQ(theme().getMusicVolume(), 10);
    EXPECT_EQ(theme().getDescription(), "kept");
}

TEST_F(DialogTest, TransparencyLevelAppliesUntilOk) {
    struct Step {
        const char* typed;
        unsigned level;  // the level in force afterwards
        bool refused;
    };
    // Each step gives the text typed, the level expected afterwards, and whether the value was
    // refused. "256" is one over the limit, so 255 stays. An empty box applies 0. "4294967296" is
    // refused, and 0 stays from the step before. The two refusals account for the two boxes
    // counted after the loop.
    const Step steps[] = {{"255", 255, false}, {"256", 255, true}, {"", 0, false}, {"4294967296", 0, true}};
    backend.scriptDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.dialog().text(202), "");  // the level in use is not shown
        EXPECT_EQ(d.dialog().focusedId(), 202);
        for (const Step& step : steps) {
            d.type(202, step.typed);
            // Enter presses Apply (id 220), so each value is applied without closing the dialog,
            // and focus returns to the edit box.
            d.pressEnter();  // Apply is the default button
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(d.dialog().focusedId(), 202);
            EXPECT_EQ(theme().getWindowTransparency(), step.level) << step.typed;
        }
        // Ok (id 1) is the only button that ends this dialog.
        d.click(1);
    });
    window->clickMenu(kCmdTransparencyLevel);
    EXPECT_EQ(backend.dialogs()[0].name, "SELECTTLEVEL");
    ASSERT_EQ(backend.messageBoxes().size(), 2u);
    for (const auto& box : backend.messageBoxes()) {
        EXPECT_EQ(box.request.text, "Value must be an integer between 0 and 255");
        EXPECT_EQ(box.request.caption, "Error");
        EXPECT_EQ(box.request.icon, gui::Icon::Error);
        EXPECT_EQ(box.request.owner, window);  // this one has the main window as owner
    }
    // At least one applied step changed the level, so Save is enabled after the dialog closes.
    EXPECT_TRUE(saveEnabled());
}

TEST_F(DialogTest, TransparencyRefusalAloneLeavesTheThemeSaved) {
    backend.scriptDialog([](DialogDriver& d) {
        // 300 is over 255, so Apply is refused. Escape then closes the dialog, and the level stays
        // at a new theme's 128 with the theme still marked saved.
        d.type(202, "300");
        d.click(220);
        d.pressEscape();  // closes, as the close box does
        EXPECT_TRUE(d.ended());
    });
    window->clickMenu(kCmdTransparencyLevel);
    EXPECT_EQ(theme().getWindowTransparency(), 128);
    EXPECT_TRUE(theme().themeSaved);
}

TEST_F(DialogTest, StartingVolumeChecksBothBoxes) {
    struct Case {
        const char* music;
        const char* sound;
        bool accepted;
        unsigned musicAfter, soundAfter;
    };
    // Each case gives the music text, the sound text, whether OK closes the dialog, and the
    // volumes expected afterwards. A bad value in either box keeps both volumes: "65","0" leaves
    // sound at 64, not 0. Two empty boxes are accepted as 0 and 0.
    const Case cases[] = {
        {"64", "64", true, 64, 64},          {"65", "0", false, 10, 64}, {"0", "65", false, 10, 64},
        {"99999999999", "1", false, 10, 64}, {"", "", true, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case resets the volumes, the saved flag and the records, so no case depends on the
        // one before it.
        theme().setMusicVolume(10);
        theme().setSoundVolume(64);
        theme().themeSaved = true;
        backend.clearRecords();
        backend.scriptDialog([&](DialogDriver& d) {
            // The boxes open holding the current volumes.
            EXPECT_EQ(d.dialog().text(500), "10");
            EXPECT_EQ(d.dialog().text(501), "64");
            d.type(500, c.music);
            d.type(501, c.sound);
            d.pressEnter();
            EXPECT_EQ(d.ended(), c.accepted);
            // A refused OK leaves the dialog open, so the script cancels it with id 2.
            if (!d.ended()) d.click(2);
        });
        window->clickMenu(kCmdStartingVolume);
        EXPECT_EQ(theme().getMusicVolume(), c.musicAfter) << c.music;
        EXPECT_EQ(theme().getSoundVolume(), c.soundAfter) << c.sound;
        // Only an accepted OK marks the theme unsaved.
        EXPECT_EQ(theme().themeSaved, !c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(backend.messageBoxes().empty());
        } else {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{"Volume level must be between 0 and 64"});
            // Unlike the transparency error, this box has no owner window.
            EXPECT_EQ(backend.messageBoxes()[0].request.owner, nullptr);
        }
    }
}

TEST_F(DialogTest, DescriptionUpToTwoHundredFiftyCharactersLineBreaksCountTwo) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // The limit is 250 characters, and each "\r\n" line break counts as two. 124 + 2 + 124 = 250
    // is accepted, and 124 + 2 + 125 = 251 is refused.
    const Case cases[] = {
        {std::string(250, 'd'), true},
        {std::string(251, 'd'), false},
        {std::string(124, 'a') + "\r\n" + std::string(124, 'b'), true},   // 250
        {std::string(124, 'a') + "\r\n" + std::string(125, 'b'), false},  // 251
        {std::string(400, 'x'), false},
    };
    for (const Case& c : cases) {
        theme().setDescription("before");
        backend.clearRecords();
        backend.scriptDialog([&](DialogDriver& d) {
            // The box opens holding the current description, with focus in it.
            EXPECT_EQ(d.dialog().text(401), "before");
            EXPECT_EQ(d.dialog().focusedId(), 401);
            d.type(401, c.text);
            d.click(1);
            EXPECT_EQ(d.ended(), c.accepted);
            // A refused OK keeps the dialog open and puts focus back in the description box.
            // Cancel then closes it.
            if (!d.ended()) {
                EXPECT_EQ(d.dialog().focusedId(), 401);
                d.click(2);
            }
        });
        window->clickMenu(kCmdDescription);
        // A refusal leaves "before" in place. The size is printed because the texts are too long
        // to read in a failure message.
        EXPECT_EQ(theme().getDescription(), c.accepted ? c.text : "before") << c.text.size();
        if (!c.accepted) {
            EXPECT_EQ(messageTexts(),
                      std::vector<std::string>{"Your description cannot be longer than 250 characters."});
        }
    }
}

TEST_F(DialogTest, FontOptionsOpensWithThePaletteAndTheThemeColours) {
    theme().setFontColor(1234);
    theme().setFontShadowColor(0);
    backend.scriptDialog([&](DialogDriver& d) {
        // The list holds the sixteen palette names in palette order, which is the same order the
        // ColorPalette test checks.
        EXPECT_EQ(d.listItems(305),
                  (std::vector<std::string>{"Black", "White", "Light Gray", "Dark Gray", "Purple", "Magenta", "Red",
                                            "Dark Red", "Yellow", "Green", "Dark Green", "Light Blue", "Blue",
                                            "Dark Blue", "Light Cyan", "Cyan"}));
        // The two boxes open with the theme's current font colour and shadow colour as decimal
        // numbers.
        EXPECT_EQ(d.dialog().text(306), "1234");
        EXPECT_EQ(d.dialog().text(307), "0");
        // Filling the boxes made the typed numbers the source: Apply re-applies them.
        d.click(308);
        d.click(309);
        d.click(1);
    });
    window->clickMenu(kCmdFontOptions);
    EXPECT_EQ(backend.dialogs()[0].name, "FONTOPTIONS");
    EXPECT_EQ(backend.dialogs()[0].result, 1);
    // Applying the unchanged 1234 still counts as a change, so themeSaved is false after OK.
    EXPECT_EQ(theme().getFontColor(), 1234);
    EXPECT_FALSE(theme().themeSaved);
}

TEST_F(DialogTest, FontOptionsTakesTheColourFromWhatWasTouchedLast) {
    backend.scriptDialog([&](DialogDriver& d) {
        // Entry 2 of the list is Light Gray, 33808 in the palette. Apply writes that value into
        // the font colour box as well as into the theme.
        d.select(305, 2);
        d.click(308);  // list: the entry's colour (Light Gray), written into the box
        EXPECT_EQ(d.dialog().text(306), "33808");
        EXPECT_EQ(theme().getFontColor(), 33808);

        d.select(305, 5);
        d.click(309);  // the list stays the source after an Apply (Magenta)
        EXPECT_EQ(theme().getFontShadowColor(), 63519);
        d.click(308);
        EXPECT_EQ(theme().getFontColor(), 63519);

        // Typing into the shadow box makes the typed 4321 the value Apply uses, instead of the
        // list pick.
        d.type(307, "4321");  // typing makes the box the source again
        d.click(309);
        EXPECT_EQ(theme().getFontShadowColor(), 4321);

        // 65536 is one over the 65535 limit. Apply is refused, the font colour stays at Magenta's
        // 63519, and this is the single box counted after the dialog.
        d.type(306, "65536");
        d.click(308);
        EXPECT_EQ(theme().getFontColor(), 63519);

        // No (id 311) and Yes (id 310) switch the shadow off and on at once, with no Apply needed.
        d.click(311);
        EXPECT_FALSE(theme().getUseFontShadow());
        d.click(310);
        EXPECT_TRUE(theme().getUseFontShadow());
        d.pressEscape();
    });
    window->clickMenu(kCmdFontOptions);
    // Escape ends the dialog with result 0.
    EXPECT_EQ(backend.dialogs()[0].result, 0);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Invalid color index. Must be between 0 and 65535."});
    const auto& box = backend.messageBoxes()[0].request;
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.icon, gui::Icon::Error);
    EXPECT_EQ(box.owner, nullptr);
}

// Tab round to the list (the dialog opens in the font colour's box), a pick
// with the arrows, Tab past both boxes to Apply, press it: the focus passing
// through the boxes leaves the pick standing.
TEST_F(DialogTest, FontOptionsKeyboardPickIsAppliedAsAMousePickIs) {
    backend.scriptDialog([&](DialogDriver& d) {
        ASSERT_EQ(d.dialog().focusedId(), 306);
        // Tabs until the list has focus. The bound of 20 keeps the loop from running forever if
        // the list is never reached, and the ASSERT below then fails.
        for (int i = 0; i < 20 && d.dialog().focusedId() != 305; ++i) d.pressTab();
        ASSERT_EQ(d.dialog().focusedId(), 305);
        // Entry 6 is Red, 63488 in the palette.
        d.select(305, 6);  // Red
        d.pressTab();
        d.pressTab();
        d.pressTab();
        ASSERT_EQ(d.dialog().focusedId(), 308);
        // Enter on the focused font Apply applies the list pick, just as a click does, and writes
        // the pick into box 306.
        d.pressEnter();
        EXPECT_EQ(theme().getFontColor(), 63488);
        EXPECT_EQ(d.dialog().text(306), "63488");

        // The shadow's Apply takes the same pick the same way.
        d.pressTab();
        ASSERT_EQ(d.dialog().focusedId(), 309);
        d.pressEnter();
        EXPECT_EQ(theme().getFontShadowColor(), 63488);
        d.click(1);
    });
    window->clickMenu(kCmdFontOptions);
    EXPECT_FALSE(theme().themeSaved);
}

TEST_F(DialogTest, FontOptionsRefusedColourAloneChangesNothing) {
    backend.scriptDialog([](DialogDriver& d) {
        // 70000 is over 65535, so Apply is refused. The close box then ends the dialog, and the
        // font colour stays at a new theme's 0xFFE0 with the theme still saved.
        d.type(306, "70000");
        d.click(308);
        d.closeBox();
    });
    window->clickMenu(kCmdFontOptions);
    EXPECT_EQ(theme().getFontColor(), 0xFFE0);
    EXPECT_TRUE(theme().themeSaved);
}

TEST_F(DialogTest, FontOptionsListFocusWithoutAPickAppliesTheBox) {
    backend.scriptDialog([](DialogDriver& d) {
        d.type(306, "777");
        // Focusing the list without picking an entry still lets Apply take 777 from the box.
        d.focus(305);  // the list is the source, but nothing is picked in it
        d.click(308);
        d.click(1);
    });
    window->clickMenu(kCmdFontOptions);
    EXPECT_EQ(theme().getFontColor(), 777);
}

}  // namespace
}  // namespace vnk::mendrit::testing
