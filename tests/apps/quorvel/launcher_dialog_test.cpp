/*
 * Runs the launcher's main dialog headlessly and checks what the headless backend recorded:
 * spawned games, message boxes, further dialogs and opened addresses. The fixture's open() scripts
 * DialogDriver actions against a real CLauncherDlg and sets main while the script runs. expectGame
 * hooks the next spawn so a test can capture what the dialog showed at the moment the game
 * started. That is how the tests see the dialog hide before play and return afterwards. Case loops
 * reset the themes, the launcher state and the records between iterations. Two plain tests check
 * the home page setting and the application name taken from a program path.
 */
#include "apps/quorvel/launcher_app.h"
#include "apps/quorvel/launcher_dlg.h"
#include "apps/quorvel/launcher_resources.h"

#include "core/settings/kit_settings.h"
#include "tests/support/kit_checker.h"
#include "tests/apps/quorvel/launcher_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace vnk::quorvel::testing {
namespace {

using headless::DialogDriver;
using headless::RecordedProcess;
using Items = std::vector<std::string>;

// What the player sees at the moment the game starts.
struct AtStart {
    bool visible;
    int selection;
    std::string description;
    // The game's second argument, or "?" when it got any other count, so a wrong count fails the
    // folder comparison instead of indexing past the end.
    std::string folder;
};

class LauncherDialogTest : public LauncherTest {
protected:
    // The next game start records what the dialog shows and ends with code.
    void expectGame(int code) {
        // The callback runs in place of the game. It reads main, so expectGame must be called
        // inside an open() script, where main points at the running dialog.
        backend.scriptSpawn([this, code](const RecordedProcess& process) {
            starts.push_back({main->isVisible(), main->listSelection(IDC_THEME_LIST), main->text(IDC_DESCRIPTION),
                              process.args.size() == 2 ? process.args[1] : "?"});
            return code;
        });
    }

    void addThemes(int count) {
        // Letters follow the index: i = 2 gives "ThemeC" with description "Text C".
        for (int i = 0; i < count; ++i)
            addTheme(std::string("Theme") + char('A' + i), std::string("Text ") + char('A' + i));
    }

    std::vector<AtStart> starts;
};

// The picks are what the fresh random source yields. With five themes, the first round is
// 1,2,4,0,3, each theme once. The second round begins with 3 again, so a round may repeat the
// previous one's last pick.
TEST_F(LauncherDialogTest, RandomDrawsEachThemeOnceARoundAndShowsItBeforeTheGame) {
    const struct Case {
        int themes;
        std::vector<int> picks;
    } cases[] = {
        {5, {1, 2, 4, 0, 3, 3, 2, 4, 0, 1}},
        {2, {1, 0, 0, 1}},
        {1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.themes) + " themes");
        // Clears the previous case's themes, which would otherwise add to this case's count.
        std::filesystem::remove_all("Themes");
        addThemes(c.themes);
        // Restarts the random source from its beginning, so the draws match the listed picks.
        freshState();
        starts.clear();
        open([&](DialogDriver& d) {
            for (int pick : c.picks) {
                expectGame(1);
                d.click(IDC_RANDOM);
                // Back after the game, the pick is still what the dialog shows.
                EXPECT_TRUE(d.dialog().isVisible());
                EXPECT_EQ(d.dialog().listSelection(IDC_THEME_LIST), pick);
            }
            d.click(IDC_QUIT);
        });
        ASSERT_EQ(starts.size(), c.picks.size());
        for (std::size_t k = 0; k < c.picks.size(); ++k) {
            const std::string name = std::string("Theme") + char('A' + c.picks[k]);
            // The game started while the dialog was hidden.
            EXPECT_FALSE(starts[k].visible);
            EXPECT_EQ(starts[k].selection, c.picks[k]) << "pick " << k;
            EXPECT_EQ(starts[k].description, std::string("Text ") + char('A' + c.picks[k]));
            EXPECT_EQ(starts[k].folder, themePath(name));
        }
        // Drops this case's spawn records before the next case.
        backend.clearRecords();
    }
}

// Each way of playing picks position 2, "ThemeC", and must start that theme rather than the first
// one.
TEST_F(LauncherDialogTest, EveryWayToPlayStartsTheSelectedTheme) {
    addThemes(3);
    const struct Case {
        const char* name;
        std::function<void(DialogDriver&)> play;
    } cases[] = {
        {"Play button",
         [](DialogDriver& d) {
             d.select(IDC_THEME_LIST, 2);
             d.click(IDC_PLAY);
         }},
        {"double-click", [](DialogDriver& d) { d.doubleClick(IDC_THEME_LIST, 2); }},
        {"Enter in the list",
         [](DialogDriver& d) {
             d.select(IDC_THEME_LIST, 2);
             d.pressEnter();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshState();
        starts.clear();
        open([&](DialogDriver& d) {
            expectGame(1);
            c.play(d);
            d.click(IDC_QUIT);
        });
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_FALSE(starts[0].visible);
        EXPECT_EQ(starts[0].folder, themePath("ThemeC"));
        // The first argument is the game program, the theme folder is the second.
        EXPECT_EQ(backend.processes().back().args.at(0), "Kludro.exe");
    }
}

// Only exit code 0 brings the error box; 1, -1 and 2 count as a finished game. Either way the
// dialog returns with the same selection.
TEST_F(LauncherDialogTest, ExitCodeZeroMeansTheThemeFailed) {
    addThemes(1);
    for (int code : {0, 1, -1, 2}) {
        SCOPED_TRACE(code);
        backend.clearRecords();
        open([&](DialogDriver& d) {
            expectGame(code);
            d.click(IDC_PLAY);
            EXPECT_TRUE(d.dialog().isVisible());
            EXPECT_EQ(d.dialog().listSelection(IDC_THEME_LIST), 0);
            d.click(IDC_QUIT);
        });
        if (code == 0) {
            ASSERT_EQ(backend.messageBoxes().size(), 1u);
            const gui::MessageBoxRequest& box = backend.messageBoxes()[0].request;
            EXPECT_EQ(box.text, "Error launching theme");
            EXPECT_EQ(box.caption, "Quorvel");
            EXPECT_EQ(box.icon, gui::Icon::Error);
            // The box is owned by the main dialog captured in open().
            EXPECT_EQ(box.owner, main);
        } else {
            EXPECT_TRUE(backend.messageBoxes().empty());
        }
    }
}

// Scripts the launcher dialog on its own backend, so every box it raises passes through this
// watching override.
TEST_F(LauncherDialogTest, TheErrorIsShownWhileTheDialogIsStillHidden) {
    // A desktop that notes whether the dialog was hidden when each box came up.
    class Watching : public headless::HeadlessBackend {
    public:
        gui::Answer messageBox(const gui::MessageBoxRequest& request) override {
            // Before the script sets watched, a box counts as not hidden, so an early box would
            // fail the check.
            hiddenAtBox.push_back(watched && !watched->isVisible());
            return HeadlessBackend::messageBox(request);
        }
        gui::Dialog* watched = nullptr;
        std::vector<bool> hiddenAtBox;
    } desktop;
    addThemes(1);
    desktop.scriptDialog([&](DialogDriver& d) {
        desktop.watched = &d.dialog();
        // Makes the next game end with 0, the code that means the theme failed.
        desktop.scriptExitCode(0);
        d.click(IDC_PLAY);
        d.click(IDC_QUIT);
    });
    CLauncherDlg dialog(vnk::testing::kitChecker(), nullptr, &state);
    dialog.DoModal();
    // Exactly one box, and it came up before the dialog showed again.
    EXPECT_EQ(desktop.hiddenAtBox, std::vector<bool>{true});
}

TEST_F(LauncherDialogTest, ThemeFolderReachesTheGameAsOneArgument) {
    // A stand-in game that writes down how many arguments it got and the second one.
    folder.write("Kludro.exe", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > got.txt\nexit 3\n");
    // The script has to be executable for the spawn to run it.
    std::filesystem::permissions("Kludro.exe", std::filesystem::perms::owner_all);
    // Blanks and quotes in the name would split or change the folder if it passed through a shell
    // unquoted.
    addTheme("Deep Space 'Nine'", "blanks and quotes");
    open([&](DialogDriver& d) {
        d.click(IDC_PLAY);
        d.click(IDC_QUIT);
    });
    // "1|" shows the game got exactly one argument, and the rest shows it was the whole folder
    // path.
    EXPECT_EQ(fileText("got.txt"), "1|" + themePath("Deep Space 'Nine'"));
    // 3 is the script's own exit code. Being nonzero, it brings no error box.
    EXPECT_EQ(backend.processes().at(0).result, 3);
    EXPECT_TRUE(backend.messageBoxes().empty());
}

// No game program exists here, so the spawn result is -1. That is not 0, so there is no error box
// and the dialog shows again.
TEST_F(LauncherDialogTest, MissingGameShowsNothingAndTheDialogComesBack) {
    addThemes(1);
    open([&](DialogDriver& d) {
        d.click(IDC_PLAY);
        EXPECT_TRUE(d.dialog().isVisible());
        d.click(IDC_QUIT);
    });
    EXPECT_EQ(backend.processes().at(0).result, -1);
    EXPECT_TRUE(backend.messageBoxes().empty());
}

TEST_F(LauncherDialogTest, AboutBoxComesFromTheSystemMenuOnly) {
    addThemes(1);
    const int result = open([&](DialogDriver& d) {
        // The empty entry is the separator before the About item.
        EXPECT_EQ(d.systemMenu(), (Items{"", "&About Quorvel..."}));
        backend.scriptDialog([&](DialogDriver& about) { about.click(gui::kIdOk); });
        d.sysCommand(IDM_ABOUTBOX);
        // Closing the About box leaves the main dialog running.
        EXPECT_FALSE(d.ended());
        d.sysCommand(gui::kSysCommandClose);
    });
    EXPECT_EQ(result, gui::kIdCancel) << "close ends the dialog";
    ASSERT_EQ(backend.dialogs().size(), 2u);
    // The second recorded dialog is the About box, identified by its template name.
    EXPECT_EQ(backend.dialogs()[1].name, "100");
    EXPECT_EQ(backend.dialogs()[1].caption, "About Quorvel");
    EXPECT_EQ(backend.dialogs()[1].owner, main);
}

// Cancelling Options must not touch the main dialog's selection, its description or its
// visibility.
TEST_F(LauncherDialogTest, OptionsThenCancelLeavesTheMainDialogAsItWas) {
    addThemes(3);
    open([&](DialogDriver& d) {
        d.select(IDC_THEME_LIST, 1);
        backend.scriptDialog([](DialogDriver& options) { options.click(gui::kIdCancel); });
        d.click(IDC_OPTIONS);
        EXPECT_EQ(d.dialog().listSelection(IDC_THEME_LIST), 1);
        EXPECT_EQ(d.dialog().text(IDC_DESCRIPTION), "Text B");
        EXPECT_TRUE(d.dialog().isVisible());
        d.click(IDC_QUIT);
    });
    ASSERT_EQ(backend.dialogs().size(), 2u);
    EXPECT_EQ(backend.dialogs()[1].name, "130");
    EXPECT_EQ(backend.dialogs()[1].owner, main);
    // The options dialog writes VNK.cfg as soon as it opens, so the file exists even though it was
    // cancelled.
    EXPECT_TRUE(std::filesystem::exists("VNK.cfg"));
}

TEST_F(LauncherDialogTest, QuitEndsWithZeroAndEscapeWithCancel) {
    addThemes(1);
    // Each open() builds a new dialog, so the two results do not affect each other.
    EXPECT_EQ(open([](DialogDriver& d) { d.click(IDC_QUIT); }), 0);
    EXPECT_EQ(open([](DialogDriver& d) { d.pressEscape(); }), gui::kIdCancel);
    // Neither way of leaving starts the game.
    EXPECT_TRUE(backend.processes().empty());
}

TEST_F(LauncherDialogTest, HomePageButtonShowsAndOpensTheBuiltInAddress) {
    ::unsetenv("VNK_HOMEPAGE");
    addThemes(1);
    open([&](DialogDriver& d) {
        EXPECT_EQ(d.dialog().text(IDC_HOMEPAGE), "https://vornak.example.org/");
        d.click(IDC_HOMEPAGE);
        d.click(IDC_QUIT);
    });
    EXPECT_EQ(backend.opened(), (Items{"https://vornak.example.org/"}));
}

// Tab runs through the controls in template order, the description box among them.
TEST_F(LauncherDialogTest, TabStopsAtTheDescriptionBoxToo) {
    addThemes(1);
    open([](DialogDriver& d) {
        std::vector<int> order{d.dialog().focusedId()};
        // Nine presses after the first focus give ten entries. The last one wraps back to the
        // list.
        for (int i = 0; i < 9; ++i) {
            d.pressTab();
            order.push_back(d.dialog().focusedId());
        }
        EXPECT_EQ(order, (std::vector<int>{IDC_THEME_LIST, IDC_PLAY, IDC_RANDOM, IDC_OPTIONS, IDC_QUIT, IDC_DESCRIPTION,
                                           IDC_HOMEPAGE, IDC_FIND, IDC_REMOVE, IDC_THEME_LIST}));
        d.click(IDC_QUIT);
    });
}

// Theme files hold Windows-1252 text; the box shows its characters, the same
// bytes the editor stores for the same typed text.
TEST_F(LauncherDialogTest, DescriptionsShowTheirWindows1252Characters) {
    struct Case {
        std::string stored;
        std::string shown;
    };
    std::string manyAccents;
    // 250 accented characters, each two bytes in the UTF-8 result, check that a long description
    // comes through whole.
    for (int i = 0; i < 250; ++i) manyAccents += "é";
    const Case cases[] = {
        {"Art by Ann, music by Bo.\r\nSecond line", "Art by Ann, music by Bo.\r\nSecond line"},
        {"caf\xE9", "café"},
        {"It\x92s 5 \x80", "It’s 5 €"},
        {std::string(250, '\xE9'), manyAccents},
        {"unused \x81\x8D\x8F\x90\x9D", "unused \u0081\u008D\u008F\u0090\u009D"},
    };
    // Index and list position agree because the names Theme0 to Theme4 are listed in that order.
    for (std::size_t i = 0; i < std::size(cases); ++i) addTheme("Theme" + std::to_string(i), cases[i].stored);
    open([&](DialogDriver& d) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            d.select(IDC_THEME_LIST, static_cast<int>(i));
            EXPECT_EQ(d.dialog().text(IDC_DESCRIPTION), cases[i].shown) << i;
        }
        d.click(IDC_QUIT);
    });
}

TEST(HomePageSetting, OnlyAWebAddressReplacesTheBuiltInOne) {
    // The variable is copied before the loop overwrites it, so it can be put back afterwards.
    const char* saved = std::getenv("VNK_HOMEPAGE");
    const std::string keep = saved ? saved : "";
    const struct {
        const char* value;
        std::string address;
    } cases[] = {
        {"https://maker.example.net/themes", "https://maker.example.net/themes"},
        {"http://maker.example.net", "http://maker.example.net"},
        {"file:///etc/passwd", "https://vornak.example.org/"},
        {"/usr/bin/xterm", "https://vornak.example.org/"},
        {"https://a b", "https://vornak.example.org/"},
        {"", "https://vornak.example.org/"},
    };
    // Only an http or https address without blanks replaces the built-in one. Other schemes, plain
    // paths, blanks and the empty value fall back to it.
    for (const auto& c : cases) {
        ::setenv("VNK_HOMEPAGE", c.value, 1);
        EXPECT_EQ(settings::homePageAddress(), c.address) << c.value;
    }
    // Restores the variable, or removes it if it was unset, so later tests see the environment as
    // it was.
    if (saved)
        ::setenv("VNK_HOMEPAGE", keep.c_str(), 1);
    else
        ::unsetenv("VNK_HOMEPAGE");
}

// No Themes folder is created here, so running the app raises one message box. Its caption shows
// the name the app took from its path.
TEST_F(LauncherDialogTest, ApplicationRunsTheMainDialogAndIsNamedAfterItsProgramFile) {
    gui::Dialog* ran = nullptr;
    backend.scriptDialog([&](DialogDriver& d) {
        ran = &d.dialog();
        d.click(IDC_QUIT);
    });
    CLauncherApp launcher(vnk::testing::kitChecker());
    // Quit ends the main dialog with 0, which Run returns.
    EXPECT_EQ(launcher.Run("/opt/game/Quorvel"), 0);
    EXPECT_NE(ran, nullptr);
    ASSERT_EQ(backend.dialogs().size(), 1u);
    EXPECT_EQ(backend.dialogs()[0].caption, "Theme Launcher");
    // No Themes folder here: the message carries the application's name.
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Quorvel");
}

TEST(ApplicationName, IsTheProgramFileNameWithoutExtension) {
    EXPECT_EQ(framework::appNameFromPath("/opt/game/Quorvel"), "Quorvel");
    EXPECT_EQ(framework::appNameFromPath("./Quorvel.exe"), "Quorvel");
    EXPECT_EQ(framework::appNameFromPath("Launcher"), "Launcher");
    // Dots in folder names are ignored, and only the last extension is dropped.
    EXPECT_EQ(framework::appNameFromPath("/a.b/run.x.y"), "run.x");
}

}  // namespace
}  // namespace vnk::quorvel::testing
