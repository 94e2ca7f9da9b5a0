/*
 * Runs the sample theme generator on a temporary game folder and checks what it writes under
 * themes/Aurora. Each test gets a new fixture holding the two graphics files the generator reads,
 * plus a temporary log file that the destructor closes. The tests cover a first build, a rebuild
 * over a user's edits with and without the theme file, and a game folder that does not exist.
 */
#include "tools/samplegen/sample_theme.h"

#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"
#include "theme/theme_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace vnk::samplegen {
namespace {

namespace fs = std::filesystem;
using vnk::testing::readBytes;
using vnk::testing::writeBytes;

class SampleThemeTest : public ::testing::Test {
protected:
    SampleThemeTest() {
        writeBytes("graphics/font.raw", std::vector<std::uint8_t>(48000, 0));
        writeBytes("graphics/gameinfo.raw", std::vector<std::uint8_t>(20160, 0));
    }
    ~SampleThemeTest() override { std::fclose(log); }

    bool make() { return makeSampleTheme(game, "Aurora", log); }

    vnk::testing::TempFolder folder;
    // This is read after folder is built, because members are made in declaration order; the
    // constructor body's relative writes also land in this current folder.
    std::string game = fs::current_path().string();
    std::FILE* log = std::tmpfile();
};

TEST_F(SampleThemeTest, FreshGameFolderGetsAWholeSavedTheme) {
    ASSERT_FALSE(fs::exists("themes"));  // the generator makes it
    ASSERT_TRUE(make());
    EXPECT_EQ(fs::current_path(), game);
    EXPECT_EQ(fs::file_size("themes/Aurora/aurora_sky.raw"), 230400u);
    EXPECT_EQ(fs::file_size("themes/Aurora/aurora_glass.raw"), 60000u);
    EXPECT_EQ(fs::file_size("themes/Aurora/aurora_blocks.raw"), 2100u);
    // The size is asserted before the file is parsed, so a theme file of the wrong size stops the
    // test here.
    ASSERT_EQ(fs::file_size("themes/Aurora/Aurora.the"), 1066u);
    theme::ThemeFileRecord record;
    ASSERT_TRUE(theme::readThemeFile("themes/Aurora/Aurora.the", record));
    EXPECT_EQ(theme::fieldText(record.themeFile), "Aurora.the");
    EXPECT_EQ(theme::fieldText(record.background), "aurora_sky.raw");
    EXPECT_EQ(theme::fieldText(record.gameWindow), "aurora_glass.raw");
    EXPECT_EQ(theme::fieldText(record.blocks), "aurora_blocks.raw");
    EXPECT_EQ(record.useFontShadow, 1);
    EXPECT_LE(theme::fieldText(record.description).size(), 250u);
    // The description must keep its line breaks as CR LF pairs.
    EXPECT_NE(theme::fieldText(record.description).find("\r\n"), std::string::npos);
}

TEST_F(SampleThemeTest, UsersChangesSurviveTheNextBuild) {
    ASSERT_TRUE(make());
    // The user edits the theme and repaints the background.
    std::vector<std::uint8_t> theme = readBytes("themes/Aurora/Aurora.the");
    // One changed byte is enough to tell the user's file apart from a freshly saved one.
    theme[804] = 7;
    writeBytes("themes/Aurora/Aurora.the", theme);
    writeBytes("themes/Aurora/aurora_sky.raw", std::vector<std::uint8_t>(230400, 0x42));
    ASSERT_TRUE(make());
    // A rebuild leaves an existing theme file and its pictures exactly as they are.
    EXPECT_EQ(readBytes("themes/Aurora/Aurora.the"), theme);
    EXPECT_EQ(readBytes("themes/Aurora/aurora_sky.raw"), std::vector<std::uint8_t>(230400, 0x42));

    // Without the theme file it is saved again, over the user's own pictures.
    fs::remove("themes/Aurora/Aurora.the");
    ASSERT_TRUE(make());
    // With only the theme file missing, that one file is written again while the repainted picture
    // stays as the user left it.
    EXPECT_EQ(fs::file_size("themes/Aurora/Aurora.the"), 1066u);
    EXPECT_EQ(readBytes("themes/Aurora/aurora_sky.raw"), std::vector<std::uint8_t>(230400, 0x42));
}

TEST_F(SampleThemeTest, MissingGameFolderFails) {
    EXPECT_FALSE(makeSampleTheme(game + "/nowhere", "Aurora", log));
    // A failed run must not create the folder it was pointed at.
    EXPECT_FALSE(fs::exists("nowhere"));
}

}  // namespace
}  // namespace vnk::samplegen
