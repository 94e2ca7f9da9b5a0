/*
 * Exercises the helpers behind the per-user game folder. chooseGameFolder picks its path from
 * three optional strings. layOutGameFolder builds the folder from an installed kit, linking each
 * kit entry and copying the sample theme. themeToPlay picks a theme folder by index, and
 * argumentsFromCaller makes the caller's relative file arguments absolute. LayOutTest builds a
 * miniature kit in a TempFolder, with program entries under lib and data entries under share, plus
 * a home folder whose game folder is laid out again to show what later starts keep.
 */
#include "core/settings/user_game_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vnk::settings {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ChooseGameFolder, VariableThenDataHomeThenHome) {
    struct Case {
        const char* gameFolder;
        const char* dataHome;
        const char* home;
        std::string expected;
    };
    // A trailing slash in the data home is not doubled, and a relative data home is skipped in
    // favour of the home folder. When every source is unset or empty, the result is the empty
    // string.
    const Case cases[] = {
        {"/srv/shared", "/d", "/h", "/srv/shared"},
        {"", "/d", "/h", "/d/vornak-theme-kit"},  // set but empty counts as unset
        {nullptr, "/d/", "/h", "/d/vornak-theme-kit"},
        {nullptr, "relative/data", "/h", "/h/.local/share/vornak-theme-kit"},  // invalid, left aside
        {nullptr, nullptr, "/h", "/h/.local/share/vornak-theme-kit"},
        {nullptr, "", "", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseGameFolder(c.gameFolder, c.dataHome, c.home), c.expected)
            << (c.gameFolder ? c.gameFolder : "(unset)") << " " << (c.dataHome ? c.dataHome : "(unset)");
    }
}

// An installed kit in miniature, and the user's home beside it.
class LayOutTest : public ::testing::Test {
protected:
    LayOutTest() {
        for (const LinkedEntry& entry : linkedEntries()) {
            // Each kit file holds its own name, so reading through a link shows which target it
            // reached.
            folder.write(std::string(entry.program ? "lib/" : "share/") + entry.name, entry.name);
        }
        folder.write("share/themes/Aurora/Aurora.the", "sample record");
        folder.write("share/themes/Aurora/sky.raw", "sample sky");
        // The program folder comes first and the data folder second, matching the
        // kit.programFolder and kit.dataFolder used in the checks.
        kit = {folder.path() + "/lib", folder.path() + "/share"};
    }

    fs::path game() const { return fs::path(folder.path()) / "home/.local/share/vornak-theme-kit"; }
    bool layOut() { return layOutGameFolder(game().string(), kit, error); }

    vnk::testing::TempFolder folder{"vnk game folder"};
    InstalledKit kit;
    std::string error;
};

TEST_F(LayOutTest, AFirstStartLinksTheKitAndCopiesTheSample) {
    ASSERT_TRUE(layOut()) << error;
    for (const LinkedEntry& entry : linkedEntries()) {
        const fs::path link = game() / entry.name;
        ASSERT_TRUE(fs::is_symlink(link)) << entry.name;
        // Each link must point at the absolute path of its entry inside the kit, under lib or
        // share according to entry.program.
        EXPECT_EQ(fs::read_symlink(link), fs::path(entry.program ? kit.programFolder : kit.dataFolder) / entry.name);
        EXPECT_EQ(readText(link), entry.name);
    }
    // A copy, not a link: the user may change the sample as any theme.
    EXPECT_FALSE(fs::is_symlink(game() / "themes/Aurora/Aurora.the"));
    EXPECT_EQ(readText(game() / "themes/Aurora/Aurora.the"), "sample record");
    EXPECT_EQ(readText(game() / "themes/Aurora/sky.raw"), "sample sky");
    // Folders made for it are the user's alone; nothing is left over from the copy.
    struct stat st {};
    // home/.local did not exist before layOut, so its permission bits show the mode used for
    // folders it creates: 0700, owner only.
    ASSERT_EQ(::stat((fs::path(folder.path()) / "home/.local").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // No name in the game folder may start with a dot, which would show a hidden leftover of the
    // copy.
    for (const auto& entry : fs::directory_iterator(game())) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
}

TEST_F(LayOutTest, ALaterStartKeepsTheUsersFilesAndRenewsTheLinks) {
    ASSERT_TRUE(layOut()) << error;
    // The user's own: a changed sample, a new theme, options, scores, a game of their own build.
    folder.write("home/.local/share/vornak-theme-kit/themes/Aurora/Aurora.the", "changed by the user");
    folder.write("home/.local/share/vornak-theme-kit/themes/Mine/Mine.the", "mine");
    folder.write("home/.local/share/vornak-theme-kit/VNK.cfg", "audio false\n");
    folder.write("home/.local/share/vornak-theme-kit/Kludro.scores", "scores");
    // The user has replaced the Kludro.exe link with a real file, and a later layOut must not turn
    // it back into a link.
    fs::remove(game() / "Kludro.exe");
    folder.write("home/.local/share/vornak-theme-kit/Kludro.exe", "own build");
    // An older install elsewhere.
    fs::remove(game() / "Mendrit");
    fs::create_symlink("/opt/old/Mendrit", game() / "Mendrit");
    fs::remove(game() / "graphics/font.raw");

    ASSERT_TRUE(layOut()) << error;
    EXPECT_EQ(readText(game() / "themes/Aurora/Aurora.the"), "changed by the user");
    EXPECT_EQ(readText(game() / "themes/Mine/Mine.the"), "mine");
    EXPECT_EQ(readText(game() / "VNK.cfg"), "audio false\n");
    EXPECT_EQ(readText(game() / "Kludro.scores"), "scores");
    EXPECT_FALSE(fs::is_symlink(game() / "Kludro.exe"));
    EXPECT_EQ(readText(game() / "Kludro.exe"), "own build");
    EXPECT_EQ(fs::read_symlink(game() / "Mendrit"), fs::path(kit.programFolder) / "Mendrit");
    EXPECT_EQ(fs::read_symlink(game() / "graphics/font.raw"), fs::path(kit.dataFolder) / "graphics/font.raw");
}

TEST_F(LayOutTest, TheSampleComesOnlyIntoAFolderWithoutThemes) {
    // A game folder with its own Themes (other capitals): no sample is added, even once deleted.
    folder.write("home/.local/share/vornak-theme-kit/Themes/Other/Other.the", "other");
    ASSERT_TRUE(layOut()) << error;
    // Neither a lower-case themes folder nor a sample inside Themes may appear, so the existing
    // folder counts regardless of case.
    EXPECT_FALSE(fs::exists(game() / "themes"));
    EXPECT_FALSE(fs::exists(game() / "Themes/Aurora"));

    // The player removed every theme (a hidden leftover of an install aside): the sample comes back.
    fs::remove_all(game() / "Themes/Other");
    // Only a hidden leftover remains, and it does not count as a theme, so the sample returns into
    // the existing Themes folder rather than into a new themes one.
    folder.write("home/.local/share/vornak-theme-kit/Themes/.install-1/x", "left over");
    ASSERT_TRUE(layOut()) << error;
    EXPECT_EQ(readText(game() / "Themes/Aurora/Aurora.the"), "sample record");
    EXPECT_FALSE(fs::exists(game() / "themes"));
    // Removed again beside a theme of the player's own: it stays removed.
    fs::remove_all(game() / "Themes/Aurora");
    folder.write("home/.local/share/vornak-theme-kit/Themes/Mine/Mine.the", "mine");
    // The sample is added only when no theme at all is present, so a theme of the player's own
    // keeps it away.
    ASSERT_TRUE(layOut()) << error;
    EXPECT_FALSE(fs::exists(game() / "Themes/Aurora"));
}

TEST_F(LayOutTest, AFolderThatCannotBeOneIsReported) {
    folder.write("home/.local/share/vornak-theme-kit", "a file in the way");
    // A plain file at the game folder's path makes layOut fail, and the error must name the
    // folder.
    EXPECT_FALSE(layOut());
    EXPECT_NE(error.find("vornak-theme-kit"), std::string::npos) << error;
}

TEST_F(LayOutTest, TheThemeToPlayIsOneWithItsThemeFile) {
    // Before layOut there is no game folder, and themeToPlay gives the empty string.
    EXPECT_EQ(themeToPlay(game().string(), 0), "");  // no game folder yet
    ASSERT_TRUE(layOut()) << error;
    folder.write("home/.local/share/vornak-theme-kit/themes/Blue/blue.THE", "blue");
    folder.write("home/.local/share/vornak-theme-kit/themes/Empty/readme.txt", "no theme file");
    // Blue counts even though its theme file name is in upper case, and Empty is skipped because
    // it holds no theme file. With two playable themes, index 2 comes back to Aurora.
    EXPECT_EQ(themeToPlay(game().string(), 0), "themes/Aurora");
    EXPECT_EQ(themeToPlay(game().string(), 1), "themes/Blue");
    EXPECT_EQ(themeToPlay(game().string(), 2), "themes/Aurora");
}

TEST(ArgumentsFromCaller, RelativeNamesOfTheCallersFilesBecomeAbsolute) {
    // exists decides which names are files in the caller's folder: only sky.the and "a b" under
    // /home/u.
    const auto exists = [](const std::string& path) { return path == "/home/u/sky.the" || path == "/home/u/a b"; };
    const std::vector<std::string> args = {"sky.the", "-platform", "themes/Aurora", "/abs/x.the", "a b", ""};
    const std::vector<std::string> expected = {"/home/u/sky.the", "-platform",   "themes/Aurora",
                                               "/abs/x.the",      "/home/u/a b", ""};
    // Only the two names exists accepts are made absolute. The option, the relative folder name it
    // rejects, the absolute path and the empty string pass through unchanged.
    EXPECT_EQ(argumentsFromCaller(args, "/home/u", exists), expected);
}

}  // namespace
}  // namespace vnk::settings
