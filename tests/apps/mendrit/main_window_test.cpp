/*
 * Checks the editor's main window against its menu and accelerator tables, and tests command
 * enabling with and without a theme, the close question, painting, the about box and start-up with
 * missing data files. Most tests run on EditorTest's headless window and backend. Answers, file
 * choices and dialog scripts are queued on the backend before the click or key that uses them, and
 * its records of message boxes, dialogs and processes are read afterward. Command states are
 * compared as ascending id lists over the whole range kFirstCommand to kLastCommand, so a command
 * added to that range changes every expected list here.
 */
#include "apps/mendrit/shell/about_box.h"
#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/editor_settings.h"
#include "apps/mendrit/shell/main_menu.h"
#include "apps/mendrit/shell/main_window_proc.h"
#include "core/settings/kit_settings.h"
#include "tests/support/kit_checker.h"
#include "tests/apps/mendrit/editor_fixture.h"

#include <gmock/gmock.h>

namespace vnk::mendrit::testing {
namespace {

using gui::Answer;
using gui::Key;
using ::testing::ElementsAre;

// Commands usable with no theme; every other one needs a theme.
const std::vector<int> kAlwaysUsable{kCmdOpen, kCmdNew, kCmdExit, kCmdHelpTopics, kCmdAbout};

// Walks every id from kFirstCommand to kLastCommand upward, so the result is already sorted and
// compares directly with kAlwaysUsable or allCommandsBut. Ids the window does not report enabled,
// gaps in the range included, are left out.
std::vector<int> enabledCommands(const HeadlessMainWindow& window) {
    std::vector<int> ids;
    for (int id = kFirstCommand; id <= kLastCommand; ++id) {
        if (window.isMenuItemEnabled(id)) ids.push_back(id);
    }
    return ids;
}

// The complement of `left` within the same range, also ascending. allCommandsBut({}) is the whole
// range: what a theme with unsaved changes expects, Save included.
std::vector<int> allCommandsBut(std::vector<int> left) {
    std::vector<int> ids;
    for (int id = kFirstCommand; id <= kLastCommand; ++id) {
        if (std::find(left.begin(), left.end(), id) == left.end()) ids.push_back(id);
    }
    return ids;
}

// Each row pins an item's id, its full text (mnemonic after &, hint after the tab) and whether it
// starts grayed. Rows are found by id, not by place, so the layout of the bar and its pop-ups is
// checked separately below.
TEST(MainMenuResource, EveryItemWithItsIdHintAndInitialState) {
    struct Row {
        int id;
        const char* text;
        bool grayed;
    };
    const Row rows[] = {
        {101, "&New\tCtrl+N", false},
        {100, "&Open...\tCtrl+O", false},
        {102, "&Save\tCtrl+S", false},
        {103, "&Play Game\tF10", false},
        {104, "&Exit\tEsc", false},
        {118, "&Full Screen\tAlt+Enter", false},
        {105, "&Background...\t(320x240)", false},
        {106, "B&locks...\t(70x10)", false},
        {107, "&Transparent Game Window...\t(100x200)", false},
        {108, "&Music...", false},
        {109, "&Place Block", false},
        {110, "1,2,3 &Lines", false},
        {111, "&Kludro (4 Lines)", false},
        {112, "&Change Level", true},
        {113, "&Game Over", true},
        {114, "Set Starting &Volume", false},
        {115, "&Game Window Transparency Level", false},
        {116, "&Font Options", false},
        {117, "&Enter Description", false},
        {119, "&Help Topics\tF1", false},
        {120, "&About VNK Theme Editor", false},
    };
    // ASSERT stops at the first id that is missing, so the later lines never read through a null
    // item.
    for (const Row& row : rows) {
        const gui::MenuItem* item = gui::findMenuItem(mainMenu(), row.id);
        ASSERT_NE(item, nullptr) << row.id;
        EXPECT_EQ(item->text, row.text);
        EXPECT_EQ(item->grayed, row.grayed) << row.text;
    }

    // The bar's order, the separators, and Sound as a pop-up inside Media.
    const auto& bar = mainMenu().bar;
    std::vector<std::string> popups;
    for (const auto& popup : bar) popups.push_back(popup.text);
    EXPECT_THAT(popups, ElementsAre("&Theme", "&View", "&Graphics", "&Media", "&Extra", "&Help"));
    // Theme: New, Open, Save, Undo, Redo | Play Game | four recent themes | Exit.
    const auto& themeItems = bar[0].items;
    // Fourteen items: New 0, Open 1, Save 2, Undo 3, Redo 4, separator 5, Play Game 6, separator
    // 7, the recent themes 8 to 11, separator 12, Exit 13.
    ASSERT_EQ(themeItems.size(), 14u);
    EXPECT_EQ(themeItems[5].kind, gui::MenuItem::Kind::Separator);
    EXPECT_EQ(themeItems[7].kind, gui::MenuItem::Kind::Separator);
    EXPECT_EQ(themeItems[12].kind, gui::MenuItem::Kind::Separator);
    EXPECT_EQ(themeItems[13].id, kCmdExit);
    // Media: Music, Sound, Set Starting Volume | Listen.
    ASSERT_EQ(bar[3].items.size(), 5u);
    EXPECT_EQ(bar[3].items[1].kind, gui::MenuItem::Kind::Popup);
    EXPECT_EQ(bar[3].items[1].text, "&Sound");
    EXPECT_EQ(bar[3].items[1].items.size(), 5u);
    EXPECT_EQ(bar[3].items[3].kind, gui::MenuItem::Kind::Separator);
    EXPECT_EQ(bar[3].items[4].id, kCmdListen);
    // In Help, a separator stands second.
    EXPECT_EQ(bar[5].items[1].kind, gui::MenuItem::Kind::Separator);
}

// The table is compared by position, so its order counts as much as its contents. Command 126 has
// two keys, Ctrl+Y and Ctrl+Shift+Z, which is why there are ten entries.
TEST(MainMenuResource, AcceleratorsInTheirOrder) {
    const auto& table = mainAccelerators();
    ASSERT_EQ(table.size(), 10u);
    const gui::Accelerator expected[] = {
        {Key::F1, gui::NoModifier, 119},
        {Key::F10, gui::NoModifier, 103},
        {Key::Escape, gui::NoModifier, 104},
        {Key::Return, gui::Alt, 118},
        {Key::N, gui::Ctrl, 101},
        {Key::O, gui::Ctrl, 100},
        {Key::S, gui::Ctrl, 102},
        // Undo and Redo follow the classic seven.
        {Key::Z, gui::Ctrl, 125},
        {Key::Y, gui::Ctrl, 126},
        {Key::Z, gui::Ctrl | gui::Shift, 126},
    };
    // The size is asserted as 10 above, so indexing `expected` by the table's own size cannot run
    // past it.
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].key, expected[i].key) << i;
        EXPECT_EQ(table[i].modifiers, expected[i].modifiers) << i;
        EXPECT_EQ(table[i].command, expected[i].command) << i;
    }
}

// A fresh shell has no theme yet still counts as saved, so nothing is at stake and only the five
// kAlwaysUsable commands are enabled.
TEST_F(EditorTest, StartsWithOnlyTheCommandsThatNeedNoTheme) {
    EXPECT_EQ(window->desc().title, "Vornak Theme Editor");
    EXPECT_EQ(window->desc().className, "MainWindow");
    EXPECT_EQ(window->desc().clientWidth, 640);
    EXPECT_EQ(window->desc().clientHeight, 310);
    EXPECT_EQ(window->desc().iconName, "LARGEICON");
    EXPECT_TRUE(window->isShown());
    EXPECT_EQ(enabledCommands(*window), kAlwaysUsable);
    EXPECT_TRUE(theme().themeSaved);

    // Their shortcuts do nothing while grayed: no command, question or process.
    EXPECT_FALSE(window->pressKey(Key::S, gui::Ctrl));
    EXPECT_FALSE(window->pressKey(Key::F10));
    EXPECT_FALSE(window->pressKey(Key::Return, gui::Alt));
    EXPECT_TRUE(backend.messageBoxes().empty());
    EXPECT_TRUE(backend.processes().empty());

    // The preview is black until a theme exists.
    EXPECT_EQ(window->client().at(0, 0), raster::kBlack);
    EXPECT_EQ(window->client().at(319, 239), raster::kBlack);
}

// The expected states in order: a new theme enables everything, Save included; saving grays Save;
// a font change enables it again; opening the saved file grays it once more.
TEST_F(EditorTest, MenuStatesAfterNewSaveChangeAndOpen) {
    createTheme("Alpha");
    EXPECT_EQ(enabledCommands(*window), allCommandsBut({}));  // Save too: nothing on disk yet
    EXPECT_FALSE(theme().themeSaved);

    saveTheme();
    EXPECT_EQ(enabledCommands(*window), allCommandsBut({kCmdSave}));
    EXPECT_TRUE(theme().themeSaved);
    ASSERT_TRUE(fs::exists(startupFolder + "/themes/Alpha/Alpha.the"));

    // Font Options is scripted to switch the shadow off and then press button 1; the change it
    // makes is what re-enables Save below.
    backend.scriptDialog([](DialogDriver& d) {
        d.click(kShadowNo);
        d.click(1);
    });
    window->clickMenu(kCmdFontOptions);
    EXPECT_EQ(enabledCommands(*window), allCommandsBut({}));

    saveTheme();
    backend.chooseFile(startupFolder + "/themes/Alpha/Alpha.the");
    window->clickMenu(kCmdOpen);
    EXPECT_EQ(enabledCommands(*window), allCommandsBut({kCmdSave}));
    EXPECT_TRUE(theme().themeSaved);
}

// With no theme there is nothing to lose, so Escape destroys the window without a message box.
TEST_F(EditorTest, ClosingAsksOnlyWithUnsavedChanges) {
    // Nothing to lose: Esc ends the program at once, with code 1.
    EXPECT_TRUE(window->pressKey(Key::Escape));
    EXPECT_TRUE(backend.messageBoxes().empty());
    EXPECT_TRUE(window->isDestroyed());
    EXPECT_EQ(window->quitCode(), 1);
}

// One queued answer is used for each question. No leaves the window, the unsaved flag and the file
// name as they were; Yes to the same question from Exit quits with code 1, adding a second box.
TEST_F(EditorTest, CloseQuestionNoKeepsEverythingYesQuits) {
    createTheme("Beta");
    backend.clearRecords();

    backend.answerMessageBox(Answer::No);
    window->clickCloseBox();
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    const auto& question = backend.messageBoxes()[0].request;
    EXPECT_EQ(question.text, "Your theme has not been saved.\nQuit the program?");
    EXPECT_EQ(question.caption, "Exit");
    EXPECT_EQ(question.icon, gui::Icon::None);
    EXPECT_EQ(question.buttons, gui::Buttons::YesNo);
    EXPECT_EQ(question.owner, window);
    EXPECT_FALSE(window->isDestroyed());
    EXPECT_FALSE(theme().themeSaved);
    EXPECT_EQ(theme().getThemeFileName(), "Beta.the");

    backend.answerMessageBox(Answer::Yes);
    window->clickMenu(kCmdExit);  // Exit asks the same question
    EXPECT_EQ(backend.messageBoxes().size(), 2u);
    EXPECT_TRUE(window->isDestroyed());
    EXPECT_EQ(window->quitCode(), 1);
}

// 0, 99 and 1000 lie outside the menu's ids, and 123 is a gap between them; dispatching each must
// open no box or dialog and must not close the window.
TEST_F(EditorTest, CommandNumbersOutsideTheMenuDoNothing) {
    createTheme("Gamma");
    backend.clearRecords();
    for (int id : {0, 99, 123, 1000}) dispatchCommand(*shell, id);
    EXPECT_TRUE(backend.messageBoxes().empty());
    EXPECT_TRUE(backend.dialogs().empty());
    EXPECT_FALSE(window->isDestroyed());
}

// The background is 320x240 pixels of blue 248. Answering No to the copy offer keeps it outside
// the theme's folder, yet it is still shown. After the client is painted white and invalidated,
// every seventh pixel of the preview must equal the presented frame again.
TEST_F(EditorTest, PaintCopiesTheLastFrameAndRedrawsTheSettings) {
    writeRaw("themes/bg.raw", 320 * 240, 0, 0, 248);
    createTheme("Delta");
    backend.chooseFile("themes/bg.raw");
    backend.answerMessageBox(Answer::No);  // not copied into the theme's folder
    window->clickMenu(kCmdBackground);
    const raster::Surface presented = shell->objects.frame.surface();

    window->fillWhite({0, 0, 640, 310});
    window->invalidate({0, 0, 640, 310});
    for (int y = 0; y < 240; y += 7) {
        for (int x = 0; x < 320; x += 7) ASSERT_EQ(window->client().at(x, y), presented.at(x, y)) << x << "," << y;
    }
    // Pixel (5,5) lies inside the preview, so it carries the 16-bit value the raw's blue becomes,
    // as screenColor shows it.
    EXPECT_EQ(window->client().at(5, 5), raster::screenColor(0x001F));
    // The settings panel, drawn again from the theme: every line in its place.
    ASSERT_EQ(window->texts().size(), 17u);
    EXPECT_EQ(window->texts()[0].text, "Theme: Delta.the");
    EXPECT_EQ(window->texts()[1].text, "Background: bg.raw");
    EXPECT_EQ(window->texts()[1].y, 20);
    EXPECT_TRUE(window->hasText("Window Transparency Level: 128"));
    EXPECT_TRUE(window->hasText("Use Font Shadow: YES"));
}

// The two variables are cleared so the built-in addresses appear. The box has no owner window,
// unlike the close question.
TEST_F(EditorTest, AboutBoxNamesTheTeamAndTheAddresses) {
    unsetenv("VNK_EDITOR_EMAIL");
    unsetenv("VNK_HOMEPAGE");
    window->clickMenu(kCmdAbout);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    const auto& box = backend.messageBoxes()[0].request;
    EXPECT_EQ(box.text,
              "Vornak Theme Editor v. 2.00\n\nProgrammed by: Vornak Theme Kit team\n"
              "E-Mail: themekit@vornak.example.org\n\nVisit our homepage at\nhttps://vornak.example.org/"
              "\n\nAll comments are welcome!");
    EXPECT_EQ(box.caption, "About VNK Theme Editor");
    EXPECT_EQ(box.icon, gui::Icon::None);
    EXPECT_EQ(box.buttons, gui::Buttons::Ok);
    EXPECT_EQ(box.owner, nullptr);
}

// The defaults are read first, then overrides from the environment. The variables are cleared at
// the end because other tests in the same process read them.
TEST(EditorSettings, AddressesComeFromTheEnvironmentOrTheDefaults) {
    unsetenv("VNK_EDITOR_EMAIL");
    unsetenv("VNK_HOMEPAGE");
    EXPECT_EQ(editorSettings().email, "themekit@vornak.example.org");
    EXPECT_EQ(editorSettings().homePage, "https://vornak.example.org/");
    setenv("VNK_EDITOR_EMAIL", "team@example.net", 1);
    setenv("VNK_HOMEPAGE", "https://example.net/kit", 1);
    const std::string text = aboutText(editorSettings());
    EXPECT_NE(text.find("E-Mail: team@example.net\n"), std::string::npos);
    EXPECT_NE(text.find("\nhttps://example.net/kit\n"), std::string::npos);
    unsetenv("VNK_EDITOR_EMAIL");
    unsetenv("VNK_HOMEPAGE");
}

// An override that is no web address is not shown; the built-in home page stands in its place, and
// the override's scheme appears nowhere in the text.
TEST_F(EditorTest, AboutBoxShowsTheBuiltInHomePageForAnOverrideThatIsNoWebAddress) {
    setenv("VNK_HOMEPAGE", "file:///etc/passwd", 1);
    window->clickMenu(kCmdAbout);
    unsetenv("VNK_HOMEPAGE");
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    const std::string& text = backend.messageBoxes()[0].request.text;
    EXPECT_NE(text.find("\nhttps://vornak.example.org/\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("file:"), std::string::npos) << text;
}

TEST(EditorStartUp, MissingDataFilesAreReportedBeforeTheWindowAndTheEditorGoesOn) {
    struct Case {
        GameFolderFiles files;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {{false, true, true},
         {"Error: Cannot open file ./graphics/font.raw",
          "Cannot load font table.\nSoftware is not properly installed."}},
        {{true, false, true}, {"Error: Cannot open file ./graphics/gameinfo.raw"}},
    };
    for (const Case& c : cases) {
        // Each case builds its own folder, backend and shell in this order, so the backend exists
        // to record the boxes the shell's constructor shows.
        TempGameFolder folder;
        layOutGameFolder(c.files);
        HeadlessBackend backend;
        EditorShell shell(vnk::testing::kitChecker());
        EXPECT_EQ(backend.mainWindow(), nullptr);
        std::vector<std::string> texts;
        for (const auto& box : backend.messageBoxes()) texts.push_back(box.request.text);
        EXPECT_EQ(texts, c.boxes);

        backend.scriptMainWindow([](HeadlessMainWindow& window) { window.pressKey(Key::Escape); });
        EXPECT_EQ(shell.run(), 1);
        EXPECT_EQ(backend.messageBoxes().size(), c.boxes.size());
    }
}

}  // namespace
}  // namespace vnk::mendrit::testing
