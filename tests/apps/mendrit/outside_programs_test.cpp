/*
 * Tests how the editor starts outside programs (the game for Play and the viewer in EditFiles for
 * full screen) and opens its help file, with processes and help pages recorded by the backend.
 * writeScript makes small executable shell scripts that act as those programs, and
 * backend.scriptExitCode sets the result a started process reports. The checks cover the working
 * folder each program gets, the current directory left afterwards and the message shown for each
 * exit code. They also check that nothing is run or overwritten when the expected folder or
 * program is missing.
 */
#include "apps/mendrit/shell/command_ids.h"
#include "tests/apps/mendrit/editor_fixture.h"

#include <sys/stat.h>

#include <fstream>

namespace vnk::mendrit::testing {
namespace {

using gui::Answer;

// Writes a shebang and the body, then sets mode 0755 so the script can be executed directly; write
// and chmod failures go unchecked.
void writeScript(const std::string& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
}

// Every test starts with an unsaved theme named "Play Me", which the refusal test relies on.
class PlayTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        createTheme("Play Me");
    }
};

TEST_F(PlayTest, RefusedWhileTheThemeHasUnsavedChanges) {
    backend.clearRecords();
    // F10 plays; with unsaved changes only an error box appears and no process is recorded.
    window->pressKey(gui::Key::F10);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"You must save your theme before playing."});
    EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Error");
    EXPECT_TRUE(backend.processes().empty());
}

TEST_F(PlayTest, StartsTheGameWithThePathAsOneArgumentAndReadsItsExitCode) {
    saveTheme();
    const std::string themeFile = startupFolder + "/themes/Play Me/Play Me.the";
    // Only exit code 0 brings the load-failure message; 1, -1 and 7 show nothing.
    for (int code : {0, 1, -1, 7}) {
        backend.clearRecords();
        // Leaving the startup folder first shows that the game runs from the startup folder and
        // that this folder is made current again afterwards.
        fs::current_path(startupFolder + "/themes");  // anywhere but the game folder
        backend.scriptExitCode(code);
        window->clickMenu(kCmdPlayGame);
        ASSERT_EQ(backend.processes().size(), 1u);
        const auto& run = backend.processes()[0];
        EXPECT_EQ(run.program, "kludro.exe");
        // The theme path, spaces included, is passed as one argument after the program name.
        EXPECT_EQ(run.args, (std::vector<std::string>{"kludro.exe", themeFile}));
        EXPECT_EQ(run.workingFolder, startupFolder);
        EXPECT_EQ(base::currentDirectory(), startupFolder);
        if (code == 0) {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{"Unable to load theme."});
        } else {
            EXPECT_TRUE(backend.messageBoxes().empty()) << code;
        }
    }
}

TEST_F(PlayTest, NeverStartsAGameFromAnotherFolderWhenTheGameFolderIsGone) {
    saveTheme();  // the theme folder is current now
    // A downloaded theme may well bring a program of that name.
    writeScript("kludro.exe", "touch ../../started\n");
    const std::string moved = startupFolder + " moved";
    // The game folder vanishes while the current directory is inside the theme folder under it.
    fs::rename(startupFolder, moved);
    backend.clearRecords();
    window->clickMenu(kCmdPlayGame);
    // The folder is renamed back before the checks, so they and the fixture see the original path.
    fs::rename(moved, startupFolder);
    EXPECT_TRUE(backend.processes().empty());
    EXPECT_TRUE(backend.messageBoxes().empty());
    EXPECT_FALSE(fs::exists(startupFolder + "/started"));
}

TEST_F(PlayTest, RealGameThatCannotLoadTheThemeBringsTheMessage) {
    const std::string game = std::string(VNK_GAME_DIR) + "/Kludro.exe";
    if (!fs::exists(game)) GTEST_SKIP() << "the stand-in game is not built";
    fs::copy_file(game, "Kludro.exe");
    // The theme names a background that is then taken out of its folder.
    const std::string picture = startupFolder + "/themes/Play Me/bg.raw";
    writeRaw(picture, 320 * 240, 1, 2, 3);
    backend.chooseFile(picture);
    window->clickMenu(kCmdBackground);
    saveTheme();
    // With its background gone, the theme cannot load, so the game exits with 0 and the message
    // follows.
    fs::remove(picture);
    backend.clearRecords();
    window->clickMenu(kCmdPlayGame);
    ASSERT_EQ(backend.processes().size(), 1u);
    EXPECT_EQ(backend.processes()[0].result, 0);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Unable to load theme."});
}

TEST_F(EditorTest, FullScreenShowsTheFrameFromEditFilesAndLeavesNoTempFile) {
    writeRaw("bg.raw", 320 * 240, 8, 4, 8);
    createTheme("Wide");
    backend.chooseFile("bg.raw");
    backend.answerMessageBox(gui::Answer::No);  // not copied into the theme's folder
    window->clickMenu(kCmdBackground);
    // A stand-in viewer that keeps what it was shown.
    writeScript("EditFiles/fullscrn.exe", "pwd > ../seen.txt\necho \"$0|$1\" >> ../seen.txt\ncp \"$1\" ../seen.raw\n");
    backend.clearRecords();

    window->pressKey(gui::Key::Return, gui::Alt);
    ASSERT_EQ(backend.processes().size(), 1u);
    const std::string viewer = startupFolder + "/EditFiles/fullscrn.exe";
    EXPECT_EQ(backend.processes()[0].program, viewer);
    EXPECT_EQ(backend.processes()[0].args, (std::vector<std::string>{viewer, "temp.raw"}));
    EXPECT_EQ(backend.processes()[0].workingFolder, startupFolder + "/EditFiles");
    EXPECT_FALSE(fs::exists(startupFolder + "/EditFiles/temp.raw"));
    EXPECT_EQ(base::currentDirectory(), startupFolder + "/EditFiles");

    const auto shown = readBytes(startupFolder + "/seen.raw");
    ASSERT_EQ(shown.size(), 320u * 240u * 3u);
    // These are the first pixel's first two channels, as passed to writeRaw.
    EXPECT_EQ(shown[0], 8);
    EXPECT_EQ(shown[1], 4);
    EXPECT_TRUE(backend.messageBoxes().empty());
}

TEST_F(EditorTest, FullScreenWithoutEditFilesTouchesNoOtherFolder) {
    createTheme("NoView");
    // Without EditFiles, full screen must not write temp.raw in the current folder, where it would
    // overwrite this file.
    fs::remove_all(startupFolder + "/EditFiles");
    writeBytes("temp.raw", {'m', 'i', 'n', 'e'});  // the user's own file in the current folder
    backend.clearRecords();

    window->clickMenu(kCmdFullScreen);
    EXPECT_TRUE(backend.processes().empty());
    EXPECT_TRUE(backend.messageBoxes().empty());
    EXPECT_EQ(readBytes("temp.raw"), (std::vector<unsigned char>{'m', 'i', 'n', 'e'}));
}

TEST_F(EditorTest, FullScreenWithoutTheViewerShowsNothingAndStillDeletesTheTempFile) {
    createTheme("NoViewer");  // EditFiles is there, fullscrn.exe is not
    backend.clearRecords();

    window->clickMenu(kCmdFullScreen);
    ASSERT_EQ(backend.processes().size(), 1u);
    // With no viewer to run, the recorded result is -1, yet no message appears and temp.raw is
    // still removed.
    EXPECT_EQ(backend.processes()[0].result, -1);
    EXPECT_TRUE(backend.messageBoxes().empty());
    EXPECT_FALSE(fs::exists(startupFolder + "/EditFiles/temp.raw"));
    EXPECT_EQ(base::currentDirectory(), startupFolder + "/EditFiles");
}

TEST_F(EditorTest, HelpTopicsOpensTheHelpFileOfEditFiles) {
    window->pressKey(gui::Key::F1);
    EXPECT_EQ(backend.helpShown(), std::vector<std::string>{startupFolder + "/EditFiles/edithelp.hlp"});
}

TEST_F(EditorTest, HelpTopicsShowsTheGamesKeysAsThePlayerSetThem) {
    writeBytes("EditFiles/edithelp.hlp", {});
    // Cells carrying data-keys get their text replaced from Kludro.cfg; key_right is absent there,
    // so it keeps its text.
    std::ofstream("EditFiles/edithelp.hlp") << "<table><tr><td data-keys=\"key_left key_right\">Left, Right</td>"
                                               "<td>Move</td></tr><tr><td data-keys=\"key_hold\">C or Shift</td></tr>";
    std::ofstream("Kludro.cfg") << "key_left A\nkey_hold <\n";
    window->pressKey(gui::Key::F1);
    ASSERT_EQ(backend.helpPages().size(), 1u);
    // The configured '<' is written as &lt;, so a key cannot break the page's markup.
    EXPECT_EQ(backend.helpPages()[0], "<table><tr><td data-keys=\"key_left key_right\">A, Right</td>"
                                      "<td>Move</td></tr><tr><td data-keys=\"key_hold\">&lt;</td></tr>");
    EXPECT_EQ(backend.helpShown(), std::vector<std::string>{startupFolder + "/EditFiles/edithelp.hlp"});
}

// As the viewer and the game are found: names compared without regard to case.
TEST_F(EditorTest, HelpTopicsFindsTheHelpFileWhateverItsCase) {
    // With EditFiles removed, only the lower-case folder holding a mixed-case file name remains to
    // be found.
    fs::remove_all("EditFiles");
    writeBytes("editfiles/EditHelp.HLP", {'<'});
    ASSERT_TRUE(window->clickMenu(kCmdHelpTopics));
    EXPECT_EQ(backend.helpShown(), std::vector<std::string>{startupFolder + "/editfiles/EditHelp.HLP"});
}

}  // namespace
}  // namespace vnk::mendrit::testing
