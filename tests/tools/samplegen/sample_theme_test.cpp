/*
 * Checks makeSampleTheme against a throwaway game folder that the fixture seeds with two
 * zero-filled pictures under graphics/. One test saves a theme into a fresh folder and reads every
 * piece back: the picture sizes, the theme record through readThemeFile, the tune's MOD title and
 * tag, and five WAV files whose headers and data sizes must agree and hold sound. Another edits
 * the saved files and runs the generator again, to show that existing files are left alone while a
 * deleted theme file is saved anew. The last asks for a game folder that does not exist and
 * expects failure with nothing created.
 */
#include "tools/samplegen/sample_theme.h"

#include "core/theme/media_check.h"
#include "core/theme/theme_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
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

    bool make() { return makeSampleTheme(game, "Aurora", kTune, log); }

    // A string literal joined to the VNK_SOURCE_DIR macro, so the tune source is read from the
    // source tree, not from the temporary folder.
    static constexpr const char* kTune = VNK_SOURCE_DIR "/assets/sample/aurora_tune.txt";

    vnk::testing::TempFolder folder;
    // folder is declared, and so built, before this member, which records the current directory as
    // it stands once folder exists; the first test checks that making a theme leaves that
    // directory unchanged.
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
    ASSERT_EQ(fs::file_size("themes/Aurora/Aurora.the"), 1066u);
    theme::ThemeFileRecord record;
    ASSERT_TRUE(theme::readThemeFile("themes/Aurora/Aurora.the", record));
    EXPECT_EQ(theme::fieldText(record.themeFile), "Aurora.the");
    EXPECT_EQ(theme::fieldText(record.background), "aurora_sky.raw");
    EXPECT_EQ(theme::fieldText(record.gameWindow), "aurora_glass.raw");
    EXPECT_EQ(theme::fieldText(record.blocks), "aurora_blocks.raw");
    EXPECT_EQ(theme::fieldText(record.music), "aurora.mod");
    EXPECT_EQ(theme::fieldText(record.placeBlockSound), "place.wav");
    EXPECT_EQ(theme::fieldText(record.linesSound), "lines.wav");
    EXPECT_EQ(theme::fieldText(record.fourLinesSound), "four.wav");
    EXPECT_EQ(theme::fieldText(record.changeLevelSound), "level.wav");
    EXPECT_EQ(theme::fieldText(record.gameOverSound), "gameover.wav");
    EXPECT_EQ(record.musicVolume, 40);
    EXPECT_EQ(record.soundVolume, 56);
    EXPECT_EQ(record.useFontShadow, 1);

    const std::vector<std::uint8_t> mod = readBytes("themes/Aurora/aurora.mod");
    ASSERT_GT(mod.size(), 1084u);
    // In the MOD layout the song title opens the file and the four-byte format tag sits at offset
    // 1080, after the sample and order tables.
    EXPECT_EQ(std::string(mod.begin(), mod.begin() + 12), "Aurora Night");
    EXPECT_EQ(std::string(mod.begin() + 1080, mod.begin() + 1084), "M.K.");
    EXPECT_EQ(mod[950], 8);  // eight entries in the order
    // What the theme checker takes for music and sound, too.
    EXPECT_EQ(theme::moduleKindOf(mod.data(), mod.size()), theme::ModuleKind::Mod);
    for (const char* wav : {"place.wav", "lines.wav", "four.wav", "level.wav", "gameover.wav"}) {
        const std::vector<std::uint8_t> bytes = readBytes(std::string("themes/Aurora/") + wav);
        ASSERT_GT(bytes.size(), 44u) << wav;
        EXPECT_TRUE(theme::isWaveFile(bytes.data(), bytes.size())) << wav;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF") << wav;
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ") << wav;
        // Bytes 40 to 43 of the 44-byte header hold the little-endian data size, so header plus
        // data must be the whole file; the sound counts as audible only when not every data byte
        // is zero.
        const std::uint32_t data = bytes[40] | bytes[41] << 8 | bytes[42] << 16 | bytes[43] << 24;
        EXPECT_EQ(data + 44, bytes.size()) << wav;
        EXPECT_NE(std::count(bytes.begin() + 44, bytes.end(), 0), static_cast<long>(data)) << wav << " is silent";
    }
    EXPECT_LE(theme::fieldText(record.description).size(), 250u);
    EXPECT_NE(theme::fieldText(record.description).find("\r\n"), std::string::npos);
}

TEST_F(SampleThemeTest, UsersChangesSurviveTheNextBuild) {
    ASSERT_TRUE(make());
    // The user edits the theme and repaints the background.
    std::vector<std::uint8_t> theme = readBytes("themes/Aurora/Aurora.the");
    theme[804] = 7;
    writeBytes("themes/Aurora/Aurora.the", theme);
    writeBytes("themes/Aurora/aurora_sky.raw", std::vector<std::uint8_t>(230400, 0x42));
    writeBytes("themes/Aurora/aurora.mod", std::vector<std::uint8_t>(10, 0x42));
    ASSERT_TRUE(make());
    // All three edited files survive the second run byte for byte, so the generator does not write
    // over a file that already exists.
    EXPECT_EQ(readBytes("themes/Aurora/aurora.mod"), std::vector<std::uint8_t>(10, 0x42));
    EXPECT_EQ(readBytes("themes/Aurora/Aurora.the"), theme);
    EXPECT_EQ(readBytes("themes/Aurora/aurora_sky.raw"), std::vector<std::uint8_t>(230400, 0x42));

    // Without the theme file it is saved again, over the user's own pictures.
    fs::remove("themes/Aurora/Aurora.the");
    ASSERT_TRUE(make());
    EXPECT_EQ(fs::file_size("themes/Aurora/Aurora.the"), 1066u);
    // The theme file comes back at its full size, while the repainted background keeps the user's
    // bytes.
    EXPECT_EQ(readBytes("themes/Aurora/aurora_sky.raw"), std::vector<std::uint8_t>(230400, 0x42));
}

TEST_F(SampleThemeTest, MissingGameFolderFails) {
    EXPECT_FALSE(makeSampleTheme(game + "/nowhere", "Aurora", kTune, log));
    // The relative path is checked against the current directory, which is the game folder, so the
    // failed call must leave no folder behind.
    EXPECT_FALSE(fs::exists("nowhere"));
}

}  // namespace
}  // namespace vnk::samplegen
