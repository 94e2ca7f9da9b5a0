/*
 * Checks matchesFilter and chooseFileToOpen against a temporary folder. A filter's patterns are
 * split at semicolons, match whole names without regard to case, and skip empty pieces. The
 * backend answers each chooser from queued choices and records the filter, start folder and chosen
 * path. A choice is resolved against the real files without regard to case, comes back with the
 * names as they are on disk, and makes its folder current. A cancel, a missing file or a folder
 * gives nullopt and leaves the current directory alone.
 */
#include "platform/gui/file_dialog.h"

#include "base/files.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace vnk::gui {
namespace {

using headless::HeadlessBackend;
using vnk::testing::TempFolder;

// Only the patterns decide: .xm matches although the description leaves it out.
const FileFilter kMusic{"Music Modules (*.mod;*.s3m)", "*.mod;*.S3M;*.xm"};

TEST(MatchesFilter, SplitsAtSemicolonsAndIgnoresCase) {
    struct Case {
        const char* name;
        bool expected;
    };
    // A pattern must match up to the end of the name, so a .bak suffix or a bare "mod" does not
    // match.
    const Case cases[] = {
        {"song.mod", true},      {"SONG.MOD", true}, {"a.s3m", true},    {"b.Xm", true},
        {"song.mod.bak", false}, {"mod", false},     {"song.it", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(matchesFilter(kMusic, c.name), c.expected);
    }
    EXPECT_TRUE(matchesFilter(FileFilter{"Raw", ";;*.raw;"}, "x.RAW")) << "empty patterns are skipped";
    EXPECT_FALSE(matchesFilter(FileFilter{"None", ""}, "x.raw"));
}

class ChooseFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("Media/Song.MOD");
        folder.makeFolder("Other");
    }
    // The tests expect the current directory to be this folder's path when each one starts.
    TempFolder folder;
    HeadlessBackend backend;
};

TEST_F(ChooseFile, AChoiceGivesPathAndBareNameAndMakesItsFolderCurrent) {
    // Typed in lower case. The record keeps it that way, while the result has the on-disk names.
    backend.chooseFile("media/song.mod");
    std::optional<FileChoice> choice = chooseFileToOpen(nullptr, kMusic, std::nullopt, "");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->fullPath, folder.path() + "/Media/Song.MOD");
    EXPECT_EQ(choice->fileTitle, "Song.MOD");
    EXPECT_EQ(base::currentDirectory(), folder.path() + "/Media");

    ASSERT_EQ(backend.fileDialogs().size(), 1u);
    const headless::RecordedFileDialog& shown = backend.fileDialogs()[0];
    EXPECT_EQ(shown.filter.description, kMusic.description);
    EXPECT_EQ(shown.filter.patterns, kMusic.patterns);
    EXPECT_EQ(shown.startFolder, folder.path()) << "no folder given: the current directory";
    EXPECT_EQ(shown.chosen, folder.path() + "/media/song.mod");
}

TEST_F(ChooseFile, TheStartFolderComesFromTheInitialNameThenTheInitialFolder) {
    struct Case {
        std::optional<std::string> initialFolder;
        std::string initialName;
        std::string startFolder;
        std::string shownName;
    };
    // A folder in the initial name wins over the initial folder and is stripped from the shown
    // name. Otherwise the initial folder is used, resolved to its on-disk case; without one, the
    // current directory is used.
    const std::vector<Case> cases = {
        {"other", "media/song.mod", "Media", "song.mod"},
        {"OTHER", "song.mod", "Other", "song.mod"},
        {std::nullopt, "song.mod", folder.path(), "song.mod"},
        {folder.path() + "/media", "", folder.path() + "/Media", ""},
    };
    for (const Case& c : cases) {
        // Each chooser is cancelled, so only what it was shown is checked.
        backend.cancelFileChooser();
        EXPECT_EQ(chooseFileToOpen(nullptr, kMusic, c.initialFolder, c.initialName), std::nullopt);
    }
    ASSERT_EQ(backend.fileDialogs().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].initialName);
        EXPECT_EQ(backend.fileDialogs()[i].startFolder, cases[i].startFolder);
        EXPECT_EQ(backend.fileDialogs()[i].initialName, cases[i].shownName);
    }
}

TEST_F(ChooseFile, CancelOrAMissingFileGivesNothingAndKeepsTheFolder) {
    backend.cancelFileChooser();
    // Answers are used in the order queued, one per chooser.
    backend.chooseFile("media/missing.mod");
    backend.chooseFile("media");  // a folder is no file
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chooseFileToOpen(nullptr, kMusic, std::nullopt, ""), std::nullopt);
        EXPECT_EQ(base::currentDirectory(), folder.path());
    }
    // A cancel records no chosen path.
    EXPECT_EQ(backend.fileDialogs()[0].chosen, std::nullopt);
}

}  // namespace
}  // namespace vnk::gui
