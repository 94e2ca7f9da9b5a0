/*
 * Tests of the theme editor's file commands: Open through the file chooser, a theme file named at
 * start, the questions before Open and New drop unsaved work, and a refused Save. Each test drives
 * the EditorTest fixture's window and scripted backend. It queues chosen files or message-box
 * answers on the backend, clicks a menu command, then checks the recorded dialogs and boxes, the
 * loaded theme, the menu's enabled items and the current directory. writeThemeFile puts a record
 * on disk under themes/NAME before a test opens it.
 */
#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/theme_commands.h"
#include "core/theme/theme_file.h"
#include "tests/apps/mendrit/editor_fixture.h"

namespace vnk::mendrit::testing {
namespace {

using gui::Answer;

// Writes a theme file as a save would leave it, with one media name.
void writeThemeFile(const std::string& name, const std::string& music) {
    fs::create_directories("themes/" + name);
    theme::ThemeFileRecord record;
    theme::setFieldText(record.themeFile, name + ".the");
    theme::setFieldText(record.music, music);
    // The Open test reads 33 back through getMusicVolume, so the record's numeric fields are
    // checked as well as its names.
    record.musicVolume = 33;
    record.fontColor = 0x07E0;
    record.useFontShadow = 1;
    // ASSERT_TRUE in a void helper returns only from the helper, so the calling test keeps running
    // after a failed write.
    ASSERT_TRUE(theme::writeThemeFile("themes/" + name + "/" + name + ".the", record));
}

TEST_F(EditorTest, OpenPicksAThemeUnderThemesAndLoadsIt) {
    writeThemeFile("Opal", "song.mod");
    // The path is queued before the click because the backend answers the file dialog from what
    // was queued.
    backend.chooseFile("themes/Opal/Opal.the");
    ASSERT_TRUE(window->clickMenu(kCmdOpen));

    ASSERT_EQ(backend.fileDialogs().size(), 1u);
    const auto& asked = backend.fileDialogs()[0];
    EXPECT_EQ(asked.filter.description, "Theme Files (*.the)");
    EXPECT_EQ(asked.filter.patterns, "*.the");
    EXPECT_EQ(asked.startFolder, startupFolder + "/themes");
    EXPECT_EQ(asked.owner, window);
    EXPECT_EQ(theme().getThemeFileName(), "Opal.the");
    EXPECT_EQ(theme().names.music, "song.mod");
    EXPECT_EQ(theme().getMusicVolume(), 33);
    EXPECT_EQ(shell->chooser.fileTitle(), "Opal.the");
    // A successful Open leaves the current directory at the theme's own folder.
    EXPECT_EQ(base::currentDirectory(), startupFolder + "/themes/Opal");
}

TEST_F(EditorTest, OpenThatCannotReadTheFileStillEnablesTheThemeCommands) {
    fs::create_directories("themes/Bad");
    // An empty file holds no record. Even so, the theme commands are enabled, Save stays grayed
    // and the theme counts as saved.
    writeBytes("themes/Bad/Empty.the", {});
    backend.chooseFile("themes/Bad/Empty.the");
    window->clickMenu(kCmdOpen);
    EXPECT_TRUE(window->isMenuItemEnabled(kCmdPlayGame));
    EXPECT_TRUE(window->isMenuItemEnabled(kCmdChangeLevelSound));
    EXPECT_TRUE(window->isMenuItemEnabled(kCmdGameOverSound));
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdSave));
    EXPECT_TRUE(theme().themeSaved);
}

// `mendrit FILE.the`: the file opens as a chosen one would, wherever it lies.
TEST_F(EditorTest, AThemeFileNamedAtStartOpensAsOpenWould) {
    writeThemeFile("Opal", "song.mod");
    fs::create_directories("downloads");
    // Moving the folder out of themes/ makes the cases open a theme that lies elsewhere.
    fs::rename("themes/Opal", "downloads/Opal");
    struct Case {
        std::string path;
        std::string folderAfter;
        bool opened;
    };
    // The cases cover an absolute path, a path relative to the game folder and a missing file. The
    // missing file leaves the directory unchanged and shows one error box.
    const Case cases[] = {
        {startupFolder + "/downloads/Opal/Opal.the", startupFolder + "/downloads/Opal", true},
        {"downloads/Opal/Opal.the", startupFolder + "/downloads/Opal", true},
        {startupFolder + "/nowhere/Opal.the", startupFolder, false},
    };
    for (const Case& c : cases) {
        // Each case starts from the game folder because a successful open changes the directory,
        // and the relative case depends on it.
        base::setCurrentDirectory(startupFolder);
        // Clearing the records makes each case's message-box count its own.
        backend.clearRecords();
        openThemeFile(*shell, c.path);
        EXPECT_EQ(base::currentDirectory(), c.folderAfter) << c.path;
        EXPECT_TRUE(window->isMenuItemEnabled(kCmdPlayGame)) << c.path;
        EXPECT_TRUE(theme().themeSaved) << c.path;
        if (c.opened) {
            EXPECT_TRUE(backend.messageBoxes().empty()) << c.path;
            EXPECT_EQ(theme().getThemeFileName(), "Opal.the");
            EXPECT_EQ(theme().names.music, "song.mod");
            // Saved where Open would save it: under the game folder's themes.
            EXPECT_EQ(theme().themeFolder, startupFolder + "/themes/Opal/");
        } else {
            ASSERT_EQ(backend.messageBoxes().size(), 1u) << c.path;
            EXPECT_EQ(backend.messageBoxes()[0].request.text, "Error: Cannot open file!");
        }
    }
}

TEST_F(EditorTest, CancelledOpenChangesNothing) {
    backend.cancelFileChooser();
    window->clickMenu(kCmdOpen);
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdPlayGame));
    EXPECT_TRUE(theme().getThemeFileName().empty());
}

// Open and New ask before dropping unsaved changes; No leaves all as it was.
TEST_F(EditorTest, UnsavedChangesQuestionsBeforeOpenAndNew) {
    struct Case {
        int command;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {kCmdOpen, "The current theme has not been saved.\nAre you sure you want to open a new theme?", "Open Theme"},
        {kCmdNew, "The current theme has not been saved.\nAre you sure you want to create a new theme?", "New Theme"},
    };
    // createTheme leaves an unsaved theme, so both Open and New must ask first.
    createTheme("Kept");
    for (const Case& c : cases) {
        backend.clearRecords();
        // One No is queued per case, and it is used up by that case's single question.
        backend.answerMessageBox(Answer::No);
        window->clickMenu(c.command);
        ASSERT_EQ(backend.messageBoxes().size(), 1u);
        const auto& box = backend.messageBoxes()[0].request;
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.icon, gui::Icon::Error);
        EXPECT_EQ(box.buttons, gui::Buttons::YesNo);
        EXPECT_EQ(box.owner, nullptr);
        // Answering No stops before any file chooser or dialog appears.
        EXPECT_TRUE(backend.fileDialogs().empty());
        EXPECT_TRUE(backend.dialogs().empty());
        EXPECT_EQ(theme().getThemeFileName(), "Kept.the");
        EXPECT_FALSE(theme().themeSaved);
    }

    // Yes goes on.
    backend.clearRecords();
    backend.answerMessageBox(Answer::Yes);
    // With Yes queued, createTheme passes New's question and replaces the theme.
    createTheme("Next");
    EXPECT_EQ(theme().getThemeFileName(), "Next.the");
}

TEST_F(EditorTest, OpenAndNewAfterASaveAskNothing) {
    createTheme("Saved");
    saveTheme();
    backend.clearRecords();
    backend.cancelFileChooser();
    window->clickMenu(kCmdOpen);
    backend.scriptDialog([](DialogDriver& d) { d.click(2); });
    window->clickMenu(kCmdNew);
    EXPECT_TRUE(backend.messageBoxes().empty());
    // After the save, Open goes straight to the chooser, which is cancelled, and New straight to
    // its own dialog; neither asks a question.
    EXPECT_EQ(backend.dialogs().size(), 1u);
}

TEST_F(EditorTest, RefusedSaveKeepsTheThemeUnsaved) {
    createTheme("Maybe");
    // Save asks before writing, and the queued No refuses, so no file appears and Save stays
    // enabled.
    backend.answerMessageBox(Answer::No);
    window->clickMenu(kCmdSave);
    EXPECT_FALSE(theme().themeSaved);
    EXPECT_TRUE(window->isMenuItemEnabled(kCmdSave));
    EXPECT_FALSE(fs::exists("themes/Maybe/Maybe.the"));
}

}  // namespace
}  // namespace vnk::mendrit::testing
