#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/window_size_store.h"
#include "core/game/high_scores.h"

#include "tests/apps/quorvel/launcher_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vnk::quorvel::testing {
namespace {

using headless::DialogDriver;
using headless::RecordedProcess;
using Items = std::vector<std::string>;

class LauncherChoosingTest : public LauncherTest {
protected:
    LauncherChoosingTest() {
        addTheme("Alpha", "Northern lights");
        addTheme("Beta", "Desert DUNES at noon");
        addTheme("Gamma", "Night sky\r\nCaf\xE9 lights");
    }
};

// The search box keeps in the list the themes whose name or description holds
// every word typed, without regard to case; the count says how many of all.
TEST_F(LauncherChoosingTest, TheSearchBoxFiltersByNameAndDescription) {
    // In this order: a theme still found stays selected, else the first found is.
    const struct Case {
        const char* typed;
        Items shown;
        const char* count;
        int selected;
        const char* description;
    } cases[] = {
        {"", {"Alpha", "Beta", "Gamma"}, "3 themes", 0, "Northern lights"},
        {"ALP", {"Alpha"}, "1 of 3 themes", 0, "Northern lights"},
        {"dunes", {"Beta"}, "1 of 3 themes", 0, "Desert DUNES at noon"},
        {"n  sky", {"Gamma"}, "1 of 3 themes", 0, "Night sky\r\nCaf\u00E9 lights"},
        {"CAF\u00C9", {"Gamma"}, "1 of 3 themes", 0, "Night sky\r\nCaf\u00E9 lights"},
        {"lights", {"Alpha", "Gamma"}, "2 of 3 themes", 1, "Night sky\r\nCaf\u00E9 lights"},
        {"zzz", {}, "0 of 3 themes", -1, ""},
    };
    open([&](DialogDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            d.type(IDC_FIND, c.typed);
            EXPECT_EQ(d.listItems(IDC_THEME_LIST), c.shown);
            EXPECT_EQ(d.dialog().listSelection(IDC_THEME_LIST), c.selected);
            EXPECT_EQ(d.dialog().text(IDC_THEME_COUNT), c.count);
            EXPECT_EQ(d.dialog().text(IDC_DESCRIPTION), c.description);
        }
        // Nothing shown: Play has nothing to start.
        d.click(IDC_PLAY);
        EXPECT_TRUE(backend.processes().empty());
        d.click(IDC_QUIT);
    });
}

// The selected theme stays selected while it is found; Ctrl+F goes to the box
// and Esc empties it before it would close the window.
TEST_F(LauncherChoosingTest, TheSelectionStaysWhileFoundAndEscBringsAllBack) {
    open([&](DialogDriver& d) {
        d.select(IDC_THEME_LIST, 2);
        d.pressKeys("Ctrl+F");
        EXPECT_EQ(d.dialog().focusedId(), IDC_FIND);
        d.type(IDC_FIND, "a");
        EXPECT_EQ(d.dialog().listSelection(IDC_THEME_LIST), 2);
        d.type(IDC_FIND, "lights");
        EXPECT_EQ(d.dialog().listText(IDC_THEME_LIST, d.dialog().listSelection(IDC_THEME_LIST)), "Gamma");
        d.pressEscape();
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.listItems(IDC_THEME_LIST), (Items{"Alpha", "Beta", "Gamma"}));
        EXPECT_EQ(d.dialog().listSelection(IDC_THEME_LIST), 2);
        EXPECT_EQ(d.dialog().text(IDC_THEME_COUNT), "3 themes");
        d.pressEscape();
        EXPECT_TRUE(d.ended());
    });
}

// Random draws from what the box lets through, a new round for each search.
TEST_F(LauncherChoosingTest, RandomDrawsFromTheThemesFound) {
    addTheme("Delta", "Desert fire");
    addTheme("Epsilon", "Ice");
    std::vector<std::string> started;
    open([&](DialogDriver& d) {
        d.type(IDC_FIND, "desert");
        for (int i = 0; i < 3; ++i) {
            backend.scriptSpawn([&](const RecordedProcess& process) {
                started.push_back(std::filesystem::path(process.args.at(1)).filename().string());
                return 1;
            });
            d.click(IDC_RANDOM);
        }
        d.click(IDC_QUIT);
    });
    // Two found (Beta, Delta): the source's 41, 18467, 6334, 26500 give 1, (1 again) 0, then a new round's 0.
    EXPECT_EQ(started, (Items{"Delta", "Beta", "Beta"}));
}

// Remove asks, moves the folder to the desktop's trash where a file manager
// can restore it, and the list, the count and the selection follow.
TEST_F(LauncherChoosingTest, RemoveMovesTheThemeToTheTrashAfterAsking) {
    backend.answerMessageBox(gui::Answer::No);
    backend.answerMessageBox(gui::Answer::Yes);
    open([&](DialogDriver& d) {
        d.select(IDC_THEME_LIST, 1);
        d.click(IDC_REMOVE);
        EXPECT_TRUE(std::filesystem::exists("Themes/Beta/Beta.the")) << "No keeps it";
        d.click(IDC_REMOVE);
        EXPECT_EQ(d.listItems(IDC_THEME_LIST), (Items{"Alpha", "Gamma"}));
        EXPECT_EQ(d.dialog().listSelection(IDC_THEME_LIST), 1);
        EXPECT_EQ(d.dialog().text(IDC_DESCRIPTION), "Night sky\r\nCaf\u00E9 lights");
        EXPECT_EQ(d.dialog().text(IDC_THEME_COUNT), "2 themes");
        EXPECT_EQ(d.dialog().text(IDC_STATUS), "Moved Beta to the trash.");
        d.click(IDC_QUIT);
    });
    ASSERT_EQ(backend.messageBoxes().size(), 2u);
    const gui::MessageBoxRequest& question = backend.messageBoxes()[0].request;
    EXPECT_EQ(question.text, "Move the theme \"Beta\" to the trash?\n\nIt can be restored from there.");
    EXPECT_EQ(question.buttons, gui::Buttons::YesNo);
    EXPECT_EQ(question.caption, "Quorvel");
    EXPECT_FALSE(std::filesystem::exists("Themes/Beta"));
    EXPECT_EQ(trash.names(), (Items{"Beta"}));
    EXPECT_TRUE(std::filesystem::exists(trash.file("Beta") + "/Beta.the"));
    const std::optional<std::string> info = trash.info("Beta");
    ASSERT_TRUE(info.has_value());
    EXPECT_NE(info->find("Path=" + themePath("Beta") + "\n"), std::string::npos) << *info;

    // The next start does not list it.
    freshState();
    open([&](DialogDriver& d) {
        EXPECT_EQ(d.listItems(IDC_THEME_LIST), (Items{"Alpha", "Gamma"}));
        d.click(IDC_QUIT);
    });
}

// Delete on the list asks the same, through the search box's finds; a theme
// whose folder went away meanwhile is reported and stays listed.
TEST_F(LauncherChoosingTest, DeleteOnTheListRemovesAndAFailureIsTold) {
    backend.answerMessageBox(gui::Answer::Yes);
    backend.answerMessageBox(gui::Answer::Yes);
    open([&](DialogDriver& d) {
        d.type(IDC_FIND, "night");
        d.focus(IDC_THEME_LIST);
        d.pressKeys("Delete");
        EXPECT_TRUE(d.listItems(IDC_THEME_LIST).empty());
        EXPECT_EQ(d.dialog().text(IDC_THEME_COUNT), "0 of 2 themes");
        EXPECT_EQ(d.dialog().text(IDC_DESCRIPTION), "");
        d.focus(IDC_FIND);
        d.pressEscape();
        std::filesystem::remove_all("Themes/Alpha");
        d.focus(IDC_THEME_LIST);
        d.pressKeys("Delete");
        EXPECT_EQ(d.listItems(IDC_THEME_LIST), (Items{"Alpha", "Beta"}));
        d.click(IDC_QUIT);
    });
    EXPECT_EQ(trash.names(), (Items{"Gamma"}));
    ASSERT_EQ(backend.messageBoxes().size(), 3u);
    const gui::MessageBoxRequest& failure = backend.messageBoxes()[2].request;
    EXPECT_EQ(failure.icon, gui::Icon::Error);
    EXPECT_TRUE(failure.text.starts_with("The theme \"Alpha\" could not be moved to the trash.\n")) << failure.text;
}

// Under the preview: the player's best on the theme and the name it was made
// by, read again after each game; a scores file that cannot be read shows nothing.
TEST_F(LauncherChoosingTest, ThePlayersBestScoreIsShownFromTheGamesScores) {
    game::HighScores scores;
    scores.add("alpha", 48210, "ANNA");
    scores.add("Alpha", 100, "BOB");
    scores.add("Beta", 500);
    ASSERT_TRUE(scores.write(game::HighScores::kFileName));
    open([&](DialogDriver& d) {
        EXPECT_EQ(d.dialog().text(IDC_RECORD), "Best score: 48210 by ANNA");
        d.select(IDC_THEME_LIST, 1);
        EXPECT_EQ(d.dialog().text(IDC_RECORD), "Best score: 500");
        d.select(IDC_THEME_LIST, 2);
        EXPECT_EQ(d.dialog().text(IDC_RECORD), "No score yet");
        backend.scriptSpawn([](const RecordedProcess&) {
            game::HighScores after;
            std::string why;
            after.read(game::HighScores::kFileName, why);
            after.add("Gamma", 777, "ZOE");
            after.write(game::HighScores::kFileName);
            return 1;
        });
        d.click(IDC_PLAY);
        EXPECT_EQ(d.dialog().text(IDC_RECORD), "Best score: 777 by ZOE");
        d.click(IDC_QUIT);
    });

    folder.write(game::HighScores::kFileName, "48210 Alpha\nthis is no score\n");
    open([&](DialogDriver& d) {
        EXPECT_EQ(d.dialog().text(IDC_RECORD), "");
        d.click(IDC_QUIT);
    });
    EXPECT_TRUE(backend.messageBoxes().empty());
}

// The window's size is kept when the player changed it, and the next start
// opens at it; a start that changes nothing writes nothing.
TEST_F(LauncherChoosingTest, TheWindowsSizeIsKeptForTheNextStart) {
    int least = 0;
    open([&](DialogDriver& d) {
        least = d.dialog().width();
        d.click(IDC_QUIT);
    });
    EXPECT_FALSE(std::filesystem::exists(home.kitConfig() + "/quorvel.cfg"));
    open([&](DialogDriver& d) {
        d.resize(1200, 800);
        d.pressEscape();
    });
    EXPECT_EQ(readWindowSize(), (SavedWindowSize{1200, 800}));
    open([&](DialogDriver& d) {
        EXPECT_EQ(d.dialog().width(), 1200);
        EXPECT_EQ(d.dialog().height(), 800);
        d.click(IDC_QUIT);
    });
    folder.write("home/config/vornak-theme-kit/quorvel.cfg", "window_width wide\nwindow_height 800\n");
    open([&](DialogDriver& d) {
        EXPECT_EQ(d.dialog().width(), least);
        d.click(IDC_QUIT);
    });
}

}  // namespace
}  // namespace vnk::quorvel::testing
