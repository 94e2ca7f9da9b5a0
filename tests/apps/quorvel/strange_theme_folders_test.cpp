/*
 * Runs the launcher dialog over a theme folder full of hard cases, with a small child program
 * copied into the game's place, and checks what the list shows and what each play receives. The
 * fixture points the child at a report file through the environment. playEach then drives the
 * dialog, selecting and playing each listed theme and reading the report after every play. The
 * first test mixes odd names with links, strange files and a locked folder; the second checks
 * order and uniqueness at ten thousand themes.
 */
#include "apps/quorvel/launcher_dlg.h"
#include "apps/quorvel/launcher_resources.h"
#include "base/list_order.h"

#include "tests/support/kit_checker.h"
#include "tests/apps/quorvel/launcher_fixture.h"
#include "tests/support/child_report.h"
#include "tests/support/strange_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace vnk::quorvel::testing {
namespace {

namespace fs = std::filesystem;
using headless::DialogDriver;

// Names a downloaded theme pack may well bring: each must be listed once and
// reach the game as one argument, byte for byte.
const std::vector<std::string> kStrangeNames = {
    "With Blanks",
    "  leading and trailing  ",
    "Double\"Quote",
    "Single'Quote",
    "-leading-hyphen",
    "--help",
    "Line\nBreak",
    "Tab\tIn",
    "Not UTF-8 \xff\xfe\xe9",
    "$(echo no)",
    "semi;colon",
    "star*",
    "back\\slash",
    "%s%n",
    "~",
};

// The real spawn of a small program in the game's place, which reports its
// arguments and working folder.
class StrangeThemeFoldersTest : public LauncherTest {
protected:
    void SetUp() override {
        // The child is copied under the game's file name so the dialog's Play starts it, and the
        // environment carries the report path; TearDown removes both variables so later tests do
        // not inherit them.
        fs::copy_file(VNK_TEST_CHILD, folder.path() + "/Kludro.exe");
        ::setenv("VNK_CHILD_OUT", (folder.path() + "/report.bin").c_str(), 1);
        ::setenv("VNK_CHILD_EXIT", "1", 1);
    }
    void TearDown() override {
        ::unsetenv("VNK_CHILD_OUT");
        ::unsetenv("VNK_CHILD_EXIT");
    }

    // The game's working folder, then its arguments.
    std::vector<std::string> report() const { return vnk::testing::readChildReport("report.bin"); }

    // Plays every listed theme in turn; what the game received for each.
    std::map<std::string, std::vector<std::string>> playEach(std::vector<std::string>& listed) {
        std::map<std::string, std::vector<std::string>> received;
        backend.scriptDialog([&](DialogDriver& d) {
            listed = d.listItems(IDC_THEME_LIST);
            for (int i = 0; i < static_cast<int>(listed.size()); ++i) {
                // Removing the previous report first means a theme whose play writes nothing
                // cannot be credited with the last theme's report.
                fs::remove(folder.path() + "/report.bin");
                d.select(IDC_THEME_LIST, i);
                d.click(IDC_PLAY);
                // Results are keyed by the shown name, so a name listed twice would keep only its
                // last play; the listed-once check in the test catches that case.
                received[listed[static_cast<std::size_t>(i)]] = report();
            }
            d.click(IDC_QUIT);
        });
        CLauncherDlg dialog(vnk::testing::kitChecker(), nullptr, &state);
        // The main window pointer is set only while the stack dialog runs and is cleared after, so
        // it never outlives the dialog.
        app.m_pMainWnd = &dialog;
        dialog.DoModal();
        app.m_pMainWnd = nullptr;
        return received;
    }
};

TEST_F(StrangeThemeFoldersTest, EachIsListedOnceAndItsFolderReachesTheGameWhole) {
    for (const std::string& name : kStrangeNames) addTheme(name, "about " + name);
    // What must not be listed, and must not stop the rest being listed.
    folder.makeFolder("Themes/Loop");
    // Three links that must be skipped: Loop.the leads back to its own folder, Looping names
    // itself, and Self leads to Themes itself.
    ASSERT_EQ(::symlink("../Loop", (folder.path() + "/Themes/Loop/Loop.the").c_str()), 0);
    ASSERT_EQ(::symlink("Looping", (folder.path() + "/Themes/Looping").c_str()), 0);
    ASSERT_EQ(::symlink(".", (folder.path() + "/Themes/Self").c_str()), 0);
    for (vnk::testing::StrangeFile kind : vnk::testing::everyStrangeFile()) {
        const std::string name = std::string("Strange ") + strangeFileName(kind);
        vnk::testing::makeStrangeFile(folder.path() + "/Themes/" + name + "/" + name + ".the", kind);
    }
    // A folder that cannot be read (a user's own; root reads it all the same).
    addTheme("Locked", "locked");
    ASSERT_EQ(::chmod((folder.path() + "/Themes/Locked").c_str(), 0), 0);
    // Locked is expected in the list only if this process can still read it after chmod 0, as is
    // the case when run as root.
    const bool lockedReadable = ::access((folder.path() + "/Themes/Locked/Locked.the").c_str(), R_OK) == 0;

    std::vector<std::string> listed;
    std::map<std::string, std::vector<std::string>> received;
    {
        const vnk::testing::Deadline deadline(60);
        received = playEach(listed);
    }
    ::chmod((folder.path() + "/Themes/Locked").c_str(), 0755);

    // Both lists are sorted before comparing, so the check ignores the dialog's order but still
    // catches a missing, extra or repeated name.
    std::vector<std::string> expected = kStrangeNames;
    if (lockedReadable) expected.push_back("Locked");
    std::vector<std::string> sortedListed = listed;
    std::sort(expected.begin(), expected.end());
    std::sort(sortedListed.begin(), sortedListed.end());
    EXPECT_EQ(sortedListed, expected) << "every theme once, nothing else";

    for (const std::string& name : listed) {
        const std::vector<std::string>& got = received[name];
        // The report holds the working folder first, then the game's arguments: the program name
        // and the theme folder path, each compared byte for byte.
        ASSERT_EQ(got.size(), 3u) << "the game's folder and two arguments for " << name;
        EXPECT_EQ(got[0], folder.path()) << "started from the game folder";
        EXPECT_EQ(got[1], "Kludro.exe");
        EXPECT_EQ(got[2], folder.path() + "/Themes/" + name);
        EXPECT_TRUE(fs::is_directory(got[2])) << name;
    }
    // The catalogue has a first entry exactly when the list is not empty.
    EXPECT_EQ(state.catalogue.entry(0) != nullptr, !listed.empty());
}

TEST_F(StrangeThemeFoldersTest, TenThousandThemesAreEachListedOnce) {
    constexpr int kThemes = 10000;
    const std::string bytes(theme::kThemeFileSize, '\0');
    for (int i = 0; i < kThemes; ++i) {
        const std::string name = "Theme " + std::to_string(i);
        folder.write("Themes/" + name + "/" + name + ".the", bytes);
    }
    std::vector<std::string> listed;
    backend.scriptDialog([&](DialogDriver& d) {
        listed = d.listItems(IDC_THEME_LIST);
        d.click(IDC_QUIT);
    });
    CLauncherDlg dialog(vnk::testing::kitChecker(), nullptr, &state);
    dialog.DoModal();
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(kThemes));
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(), [](const std::string& a, const std::string& b) {
        return base::compareNoCase(a, b) < 0;
    }));
    // Copying into a set drops repeats, so equal sizes mean each of the ten thousand names is
    // different.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size());
}

}  // namespace
}  // namespace vnk::quorvel::testing
