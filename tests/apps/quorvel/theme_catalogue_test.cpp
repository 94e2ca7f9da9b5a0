/*
 * Checks how the launcher builds its theme catalogue from the Themes folder and keeps it paired
 * with the dialog's list. The fixture's open registers a script, runs the dialog modally and quits
 * it if the script has not; state's catalogue can be inspected afterward. freshState is called
 * between opens within one test. Cases cover sorting whatever order folders are found in, the
 * catalogue's positional insert, names equal but for case, which folders count, a missing or empty
 * Themes folder, reading descriptions, and a scan started ahead of the window.
 */
#include "apps/quorvel/launcher_dlg.h"
#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/theme_catalogue.h"
#include "apps/quorvel/theme_scan.h"
#include "base/files.h"

#include "tests/support/kit_checker.h"
#include "tests/apps/quorvel/launcher_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace vnk::quorvel::testing {
namespace {

using headless::DialogDriver;
using Items = std::vector<std::string>;

class ThemeCatalogueTest : public LauncherTest {
protected:
    // Opens the main dialog, lets the script look at it, then quits.
    void open(std::function<void(DialogDriver&)> script) {
        // The script is captured by value so the registered lambda does not refer to open's
        // parameter after it returns; Quit is clicked only if the script left the dialog running.
        backend.scriptDialog([script](DialogDriver& d) {
            script(d);
            if (!d.ended()) d.click(IDC_QUIT);
        });
        CLauncherDlg dialog(vnk::testing::kitChecker(), nullptr, &state);
        app.m_pMainWnd = &dialog;
        dialog.DoModal();
        app.m_pMainWnd = nullptr;
    }

    std::vector<std::string> descriptions() const {
        std::vector<std::string> texts;
        for (const ThemeEntry& e : state.catalogue.entries()) texts.push_back(e.description);
        return texts;
    }
};

TEST_F(ThemeCatalogueTest, ListIsSortedWhateverOrderTheFoldersComeIn) {
    // The folders are made in every order, so the listing hands them over in
    // different orders too; the catalogue must follow the list each time.
    std::vector<std::string> names = {"Gamma", "alpha", "Beta"};
    // Sorting first lets next_permutation walk all six orders of the three names before it returns
    // false.
    std::sort(names.begin(), names.end());
    do {
        SCOPED_TRACE(names[0] + " " + names[1] + " " + names[2]);
        std::filesystem::remove_all("Themes");
        for (const std::string& name : names) addTheme(name, "About " + name);
        freshState();
        open([&](DialogDriver& d) {
            // The expected order ignores case: alpha comes first although uppercase B and G sort
            // before lowercase a by byte value.
            EXPECT_EQ(d.listItems(IDC_THEME_LIST), (Items{"alpha", "Beta", "Gamma"}));
            EXPECT_EQ(d.dialog().listSelection(IDC_THEME_LIST), 0);
            EXPECT_EQ(d.dialog().text(IDC_DESCRIPTION), "About alpha");
            d.select(IDC_THEME_LIST, 1);
            EXPECT_EQ(d.dialog().text(IDC_DESCRIPTION), "About Beta");
            // Exit code 1 is scripted for the one process Play starts, whose arguments must carry
            // Beta's path since index 1 was selected.
            backend.scriptExitCode(1);
            d.click(IDC_PLAY);
        });
        EXPECT_EQ(descriptions(), (Items{"About alpha", "About Beta", "About Gamma"}));
        ASSERT_EQ(backend.processes().size(), 1u);
        EXPECT_EQ(backend.processes()[0].program, "Kludro.exe");
        EXPECT_EQ(backend.processes()[0].args, (Items{"Kludro.exe", themePath("Beta")}));
        backend.clearRecords();
    } while (std::next_permutation(names.begin(), names.end()));
}

TEST(ThemeCatalogueOrder, EntriesTakeTheListPositionsTheyAreGiven) {
    ThemeCatalogue catalogue;
    const struct {
        int position;
        const char* name;
        bool inserted;
    } steps[] = {{0, "C", true}, {0, "A", true},     {2, "D", true},
                 {1, "B", true}, {5, "past", false}, {-1, "neg", false}};
    // Traced: C at 0 gives [C]; A at 0 gives [A, C]; D at 2, equal to the size, appends to give
    // [A, C, D]; B at 1 gives [A, B, C, D]; 5 is past the size of 4 and -1 is negative, so both
    // are refused.
    for (const auto& step : steps) {
        EXPECT_EQ(catalogue.insert(step.position, ThemeEntry{step.name, step.name}), step.inserted) << step.name;
    }
    std::vector<std::string> order;
    for (const ThemeEntry& e : catalogue.entries()) order.push_back(e.folderPath);
    EXPECT_EQ(order, (Items{"A", "B", "C", "D"}));
    EXPECT_EQ(catalogue.entry(3)->description, "D");
    EXPECT_EQ(catalogue.entry(4), nullptr);
    EXPECT_EQ(catalogue.entry(-1), nullptr);
}

TEST_F(ThemeCatalogueTest, NamesEqualButForCaseEachKeepTheirOwnTheme) {
    // The list cannot tell these apart by sorting, so only the position it
    // reports keeps each name paired with its own folder and description.
    for (const std::string name : {"twin", "TWIN", "Twin"}) {
        theme::ThemeFileRecord record;
        theme::setFieldText(record.description, "About " + name);
        const theme::ThemeFileBytes bytes = theme::encodeRecord(record);
        folder.write("Themes/" + name + "/" + name + ".the", std::string(bytes.begin(), bytes.end()));
    }
    Items shownNames;
    open([&](DialogDriver& d) {
        shownNames = d.listItems(IDC_THEME_LIST);
        // Bounding by the shown count keeps a short list from being indexed past its end before
        // its size is asserted.
        for (int position = 0; position < 3 && position < static_cast<int>(shownNames.size()); ++position) {
            d.select(IDC_THEME_LIST, position);
            EXPECT_EQ(d.dialog().text(IDC_DESCRIPTION), "About " + shownNames[position]);
        }
        backend.scriptExitCode(1);
        d.click(IDC_PLAY);
    });
    ASSERT_EQ(shownNames.size(), 3u);
    for (int position = 0; position < 3; ++position) {
        // Positions, not names, pair each entry with its folder, since the three names compare
        // equal without case.
        EXPECT_EQ(state.catalogue.entry(position)->folderPath, themePath(shownNames[position]));
    }
    ASSERT_EQ(backend.processes().size(), 1u);
    EXPECT_EQ(backend.processes()[0].args.at(1), themePath(shownNames[2]));
}

TEST_F(ThemeCatalogueTest, OnlyFoldersDirectlyUnderThemesWithATheirOwnThemeFileCount) {
    addTheme("Classic", "kept");
    // Of the entries below only Classic, Renamed and Cased count: the others have a file of
    // another name, lie loose, lie two levels down, have a folder in the file's place, or have no
    // file.
    folder.write("Themes/Other/Different.the", std::string(1066, '\0'));  // not its own name
    folder.write("Themes/Loose.the", std::string(1066, '\0'));            // a file, not a folder
    addTheme("Classic", "two levels down", "Themes/Pack");                // Themes/Pack/Classic/Classic.the
    folder.makeFolder("Themes/Odd/Odd.the");                              // a folder where the file should be
    folder.makeFolder("Themes/Empty");
    addTheme("Renamed", "stored name differs");
    folder.write("Themes/Cased/cASED.THE", std::string(1066, '\0'));  // names compare without regard to case
    open([&](DialogDriver& d) { EXPECT_EQ(d.listItems(IDC_THEME_LIST), (Items{"Cased", "Classic", "Renamed"})); });
    // Sorted without case, Classic sits at position 1, and it keeps the description of the folder
    // directly under Themes, not the one two levels down.
    EXPECT_EQ(state.catalogue.entry(1)->folderPath, themePath("Classic"));
    EXPECT_EQ(state.catalogue.entry(1)->description, "kept");
    EXPECT_TRUE(backend.messageBoxes().empty());
}

TEST_F(ThemeCatalogueTest, ThemeFolderSpelledInSmallLettersIsFoundAsIs) {
    addTheme("Classic", "small letters", "themes");
    open([&](DialogDriver& d) { EXPECT_EQ(d.listItems(IDC_THEME_LIST), (Items{"Classic"})); });
    // The game gets the path as it exists on disk.
    EXPECT_EQ(state.catalogue.entry(0)->folderPath, themePath("Classic", "themes"));
}

TEST_F(ThemeCatalogueTest, MissingThemesFolderIsReportedAndLeavesTheListEmpty) {
    folder.write("Themes", "a file, not a folder");
    gui::Dialog* shownOn = nullptr;
    open([&](DialogDriver& d) {
        shownOn = &d.dialog();
        EXPECT_EQ(d.dialog().listCount(IDC_THEME_LIST), 0);
        EXPECT_EQ(d.dialog().listSelection(IDC_THEME_LIST), -1);
        EXPECT_EQ(d.dialog().text(IDC_DESCRIPTION), "");
        // With nothing listed, Play, Random and Enter must start no process and leave the dialog
        // open.
        d.click(IDC_PLAY);
        d.click(IDC_RANDOM);
        d.pressEnter();
        EXPECT_TRUE(d.dialog().isVisible());
    });
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    const gui::MessageBoxRequest& box = backend.messageBoxes()[0].request;
    EXPECT_EQ(box.text, "Could not find the theme root folder: ./Themes/*.*");
    EXPECT_EQ(box.caption, "Quorvel");
    EXPECT_EQ(box.icon, gui::Icon::Error);
    EXPECT_EQ(box.owner, shownOn);
    EXPECT_TRUE(backend.processes().empty());
}

TEST_F(ThemeCatalogueTest, EmptyThemesFolderGivesAnEmptyListWithoutAMessage) {
    folder.makeFolder("Themes");
    open([&](DialogDriver& d) {
        EXPECT_EQ(d.dialog().listCount(IDC_THEME_LIST), 0);
        EXPECT_EQ(d.dialog().listSelection(IDC_THEME_LIST), -1);
        EXPECT_EQ(d.dialog().text(IDC_DESCRIPTION), "");
    });
    EXPECT_TRUE(backend.messageBoxes().empty());
}

TEST_F(ThemeCatalogueTest, DescriptionIsWhatTheFileHoldsUpToItsFirstZero) {
    const std::string full(255, 'D');
    auto record = [](const std::string& descriptionBytes) {
        // Filling everything before the description with a nonzero byte ensures only the
        // description's own bytes can end the text.
        std::string bytes(theme::kDescriptionOffset, 'n');  // names and numbers, no zero anywhere
        return bytes + descriptionBytes;
    };
    const struct Case {
        const char* name;
        std::string file;
        std::string description;
    } cases[] = {
        {"255 bytes without a zero", record(full), full},
        {"line breaks kept", record(std::string("One\r\nTwo") + '\0' + "hidden" + std::string(240, '\0')),
         "One\r\nTwo"},
        {"short file ends the text", record("Cut"), "Cut"},
        {"short file before the field", std::string(500, 'n'), ""},
        {"longer file", record(full) + "trailing bytes", full},
    };
    // The text stops at the first zero, at the end of the file, or after 255 bytes, whichever
    // comes first; carriage returns and line feeds pass through, and a file ending before the
    // field gives an empty text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all("Themes");
        folder.write("Themes/T/T.the", c.file);
        EXPECT_EQ(ReadThemeDescription("T"), c.description);
    }
}

TEST_F(ThemeCatalogueTest, ShortThemeFileIsListedWithOnlyWhatItHolds) {
    addTheme("Full", "Complete");
    // With only zeros before the description and Half after them, Short sorts after Full to
    // position 1.
    folder.write("Themes/Short/Short.the", std::string(theme::kDescriptionOffset, '\0') + "Half");
    open([&](DialogDriver& d) {
        d.select(IDC_THEME_LIST, 1);
        EXPECT_EQ(d.dialog().text(IDC_DESCRIPTION), "Half");
    });
}

TEST_F(ThemeCatalogueTest, UnreadableThemeFailsWithItsName) {
    folder.makeFolder("Themes/Ghost");
    try {
        // A folder without its theme file makes the reader throw invalid_argument naming the
        // theme.
        ReadThemeDescription("Ghost");
        FAIL() << "no error for a missing theme file";
    } catch (const std::invalid_argument& error) { EXPECT_STREQ(error.what(), "Invalid theme: Ghost"); }
}

// The scan the program starts before its window fills the list as a scan made
// then would; it serves once, and only in the folder it was made in.
TEST_F(ThemeCatalogueTest, ScanMadeAheadServesOnceAndOnlyInItsOwnFolder) {
    addTheme("Beta", "About Beta");
    addTheme("alpha", "About alpha");
    // The ahead scan is started with Beta and alpha present, so the first open must show the same
    // sorted list and descriptions as a scan made at that moment.
    startThemeScanAhead();
    open([&](DialogDriver& d) { EXPECT_EQ(d.listItems(IDC_THEME_LIST), (Items{"alpha", "Beta"})); });
    EXPECT_EQ(descriptions(), (Items{"About alpha", "About Beta"}));
    EXPECT_EQ(state.catalogue.entry(0)->folderPath, themePath("alpha"));

    // Taken: the next list is read afresh.
    addTheme("Gamma", "About Gamma");
    // Gamma, added after the scan, shows only if the list is read afresh; a second use of the
    // ahead scan would miss it.
    freshState();
    open([&](DialogDriver& d) { EXPECT_EQ(d.listItems(IDC_THEME_LIST), (Items{"alpha", "Beta", "Gamma"})); });

    // Made in another folder: not used here.
    addTheme("Stranger", "From elsewhere", "elsewhere/Themes");
    const std::string here = base::currentDirectory();
    // The scan is made inside elsewhere, where Stranger exists, and the folder is restored before
    // the dialog opens.
    ASSERT_TRUE(base::setCurrentDirectory("elsewhere"));
    startThemeScanAhead();
    ASSERT_TRUE(base::setCurrentDirectory(here));
    freshState();
    // Stranger is absent, so the scan from the other folder was not used.
    open([&](DialogDriver& d) { EXPECT_EQ(d.listItems(IDC_THEME_LIST), (Items{"alpha", "Beta", "Gamma"})); });
    EXPECT_TRUE(backend.messageBoxes().empty());
}

}  // namespace
}  // namespace vnk::quorvel::testing
