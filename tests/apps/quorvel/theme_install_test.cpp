/*
 * Drives the launcher's install of theme packages, given through m_packagesToInstall or dropped on
 * the dialog, and checks the list, selection, description and status line afterward. Each test
 * starts with Alpha and Zed installed, so an installed Frost lands between them at position 1.
 * package builds a zip from an encoded theme record and a blocks picture. open records the
 * dialog's final state into the fixture's fields before quitting.
 */
#include "apps/quorvel/launcher_dlg.h"
#include "apps/quorvel/launcher_resources.h"
#include "core/package/package_writer.h"

#include "tests/support/kit_checker.h"
#include "tests/apps/quorvel/launcher_fixture.h"
#include "tests/support/trash_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace vnk::quorvel::testing {
namespace {

using headless::DialogDriver;
using Items = std::vector<std::string>;

// Theme packages given on the command line and dropped on the main dialog.
class ThemeInstallTest : public LauncherTest {
protected:
    ThemeInstallTest() {
        addTheme("Alpha", "First");
        addTheme("Zed", "Last");
    }

    // A package of a theme that names no media, with this text as its description.
    std::string package(const std::string& name, const std::string& text) {
        theme::ThemeFileRecord record = theme::emptyRecord();
        theme::setFieldText(record.themeFile, name + ".the");
        theme::setFieldText(record.description, text);
        // The blocks picture, without which the installer takes no theme.
        theme::setFieldText(record.blocks, "blocks.raw");
        const theme::ThemeFileBytes bytes = theme::encodeRecord(record);
        const std::optional<std::string> zip = package::packageBytes(
            name, {{name + ".the", std::string(bytes.begin(), bytes.end())}, {"blocks.raw", std::string(2100, '@')}});
        // The description is part of the file name so two packages of one theme with different
        // texts do not overwrite each other.
        const std::string file = name + "-" + text + ".vnktheme";
        folder.write(file, zip.value_or(""));
        return folder.path() + "/" + file;
    }

    void open(const std::vector<std::string>& commandLine, std::function<void(DialogDriver&)> script) {
        backend.scriptDialog([this, script](DialogDriver& d) {
            script(d);
            // The state is read after the script and before Quit, so it reflects everything the
            // script did.
            items = d.listItems(IDC_THEME_LIST);
            selection = d.dialog().listSelection(IDC_THEME_LIST);
            description = d.dialog().text(IDC_DESCRIPTION);
            status = d.dialog().text(IDC_STATUS);
            d.click(IDC_QUIT);
        });
        CLauncherDlg dialog(vnk::testing::kitChecker(), nullptr, &state);
        // The packages are handed over before DoModal runs.
        dialog.m_packagesToInstall = commandLine;
        app.m_pMainWnd = &dialog;
        dialog.DoModal();
        app.m_pMainWnd = nullptr;
    }

    Items items;
    int selection = -1;
    std::string description;
    // The trash the replace test checks lives under the test folder's data folder.
    vnk::testing::TrashFolder trash{folder.path() + "/data"};
    std::string status;  // the window's line under the list
};

TEST_F(ThemeInstallTest, PackagesOnTheCommandLineAreInstalledAndTheLastSelected) {
    folder.write("broken.vnktheme", "not a zip");
    // The good package comes first and the broken one second; the broken one yields one error box
    // while Frost is still installed and selected.
    open({package("Frost", "Cold"), folder.path() + "/broken.vnktheme"}, [](DialogDriver&) {});
    EXPECT_EQ(items, (Items{"Alpha", "Frost", "Zed"}));
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(description, "Cold");
    EXPECT_EQ(status, "Installed Frost.");
    EXPECT_EQ(fileText("Themes/Frost/Frost.the").size(), 1066u);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].request.text, "Cannot install \"broken.vnktheme\": it is not a zip file.");
    EXPECT_EQ(backend.messageBoxes()[0].request.icon, gui::Icon::Error);
    EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Quorvel");

    // The next start lists it as any installed theme.
    freshState();
    items.clear();
    open({}, [](DialogDriver&) {});
    EXPECT_EQ(items, (Items{"Alpha", "Frost", "Zed"}));
}

// Whatever the search box held, the theme dropped is listed and selected.
TEST_F(ThemeInstallTest, ADroppedPackageIsInstalledListedAndSelected) {
    const std::string frost = package("Frost", "Cold");
    open({}, [&](DialogDriver& d) {
        // Typing into the search box first shows that a drop clears the search and lists all three
        // themes.
        d.type(IDC_FIND, "alpha");
        d.dropFiles({frost});
        EXPECT_EQ(d.dialog().text(IDC_FIND), "");
        EXPECT_EQ(d.dialog().text(IDC_THEME_COUNT), "3 themes");
    });
    EXPECT_EQ(items, (Items{"Alpha", "Frost", "Zed"}));
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(description, "Cold");
    EXPECT_EQ(status, "Installed Frost.");
    EXPECT_TRUE(backend.messageBoxes().empty());
    EXPECT_TRUE(backend.dialogs()[0].refused.empty());
}

TEST_F(ThemeInstallTest, ReplacingAsksNoKeepsTheOldThemeYesTakesTheNew) {
    addTheme("Frost", "Old");
    folder.write("Themes/Frost/notes.txt", "the maker's");
    const std::string before = fileText("Themes/Frost/Frost.the");
    const std::string frost = package("Frost", "New");
    // Two answers are queued in order: the first drop gets No, the second Yes.
    backend.answerMessageBox(gui::Answer::No);
    backend.answerMessageBox(gui::Answer::Yes);
    std::vector<std::string> shown;
    open({}, [&](DialogDriver& d) {
        d.dropFiles({frost});
        // After No the dialog still shows Alpha's description, no status line, and the old file
        // untouched.
        shown.push_back(d.dialog().text(IDC_DESCRIPTION));
        EXPECT_EQ(d.dialog().text(IDC_STATUS), "");
        EXPECT_EQ(fileText("Themes/Frost/Frost.the"), before);
        d.dropFiles({frost});
    });
    ASSERT_EQ(backend.messageBoxes().size(), 2u);
    for (const auto& box : backend.messageBoxes()) {
        // The count of 1 is notes.txt, the installed file that does not come back from the
        // package.
        EXPECT_EQ(box.request.text, "A theme named Frost is already installed. Replace it? 1 file that the package "
                                    "does not hold goes to the trash with the old theme.");
        EXPECT_EQ(box.request.buttons, gui::Buttons::YesNo);
    }
    EXPECT_EQ(shown, Items{"First"});  // No: nothing changed, the first theme still shown
    EXPECT_EQ(items, (Items{"Alpha", "Frost", "Zed"}));
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(description, "New");
    EXPECT_EQ(status, "Replaced Frost.");
    EXPECT_NE(fileText("Themes/Frost/Frost.the"), before);
    // The maker's notes are not lost but sit in the trash with the replaced theme.
    EXPECT_EQ(vnk::testing::TrashFolder::readText(trash.file("Frost/notes.txt")), "the maker's");
}

}  // namespace
}  // namespace vnk::quorvel::testing
