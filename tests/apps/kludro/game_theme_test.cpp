/*
 * Tests how the game turns a theme argument, either a .the file or its folder in any letter case,
 * into a theme file path, loads that theme's pictures into a ThemeScreen, and reports what failed.
 * The fixture writes a small game folder in SetUp. The table-driven tests call SetUp again for
 * each case, so every case starts from those files before it spoils one of them. Blocks that are
 * unnamed, missing or of the wrong size do not stop loading: plainBlocks is set and a notice
 * explains why.
 */
#include "apps/kludro/game_theme.h"
#include "base/files.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"
#include "core/theme/theme_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace vnk::kludro {
namespace {

namespace fs = std::filesystem;

using vnk::testing::writeRaw;

// A game folder with a theme Sky: a 320 x 240 background, 100 x 200 game
// window and 70 x 10 blocks stored under the spellings given.
class GameThemeTest : public ::testing::Test {
protected:
    // Each picture is filled with one colour given as red, green and blue. So 248 red becomes
    // 0xF800 and 252 green becomes 0x07E0 as 16-bit pixels, which are the values the checks below
    // expect.
    void SetUp() override {
        writeRaw("graphics/font.raw", 16000, 0, 0, 0);
        writeRaw("graphics/gameinfo.raw", 70 * 96, 0, 0, 0);
        writeRaw("themes/Sky/Back.RAW", 320 * 240, 248, 0, 0);
        writeRaw("themes/Sky/glass.raw", 100 * 200, 0, 0, 248);
        writeRaw("themes/Sky/blocks.raw", 70 * 10, 0, 252, 0);
        theme::setFieldText(record.themeFile, "Sky.the");
        theme::setFieldText(record.background, "back.raw");  // found without regard to case
        theme::setFieldText(record.gameWindow, "glass.raw");
        theme::setFieldText(record.blocks, "blocks.raw");
        record.windowTransparency = 255;
        write();
    }
    // An ASSERT inside a helper returns only from write(), so a failed write is reported but the
    // calling test goes on.
    void write() { ASSERT_TRUE(theme::writeThemeFile("themes/Sky/Sky.the", record)); }

    // The relative paths in SetUp land in this folder, and the first test expects it to be the
    // current directory.
    vnk::testing::TempFolder folder{"vnk kludro"};
    theme::ThemeFileRecord record;
};

TEST_F(GameThemeTest, ThemeFileOrThemeFolderNamesTheSameFile) {
    const std::string byFile = themeFileFromArgument((fs::path(folder.path()) / "themes/Sky/Sky.the").string());
    // This path uses different letter case and a trailing slash, yet it must still resolve to the
    // same file as byFile.
    const std::string byFolder = themeFileFromArgument((fs::path(folder.path()) / "Themes/sky/").string());
    EXPECT_EQ(base::resolveExisting(byFile), base::resolveExisting(byFolder));

    scene::ThemeScreen objects{settings::GameFolder(base::currentDirectory())};
    std::string error;
    ASSERT_TRUE(loadGameTheme(byFolder, objects, error)) << error;
    EXPECT_EQ(fs::current_path().string(), folder.path());  // the game folder stays current
    EXPECT_EQ(objects.theme.names.background, "Back.RAW");  // the long name on disk, as Open finds it
    EXPECT_EQ(objects.theme.backgroundPixels()[0], 0xF800);
    // The 70 x 10 picture holds seven 10 x 10 blocks. Index 99 is the last pixel of the seventh
    // block, shape 6.
    EXPECT_EQ(objects.theme.shape(6).blockPixels[99], 0x07E0);
    EXPECT_EQ(objects.theme.getWindowTransparency(), 255);
    // The folder is stored with a trailing separator.
    EXPECT_EQ(objects.theme.themeFolder, (fs::path(folder.path()) / "themes/Sky/").string());
}

TEST_F(GameThemeTest, ThemesThatCannotBeLoaded) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        std::string argument;
        std::string error;
    };
    const Case cases[] = {
        {"no theme file", [] {}, "themes/Missing", "cannot read the theme file themes/Missing"},
        {"folder without a theme file", [] { fs::create_directories("themes/Empty"); }, "themes/Empty",
         "cannot read the theme file themes/Empty/Empty.the"},
        {"short theme file", [] { std::ofstream("themes/Sky/Sky.the") << "short"; }, "themes/Sky",
         "themes/Sky/Sky.the is not a theme file (1066 bytes expected)"},
        {"missing picture", [] { fs::remove("themes/Sky/glass.raw"); }, "themes/Sky/Sky.the", ""},
        {"picture of the wrong size", [] { writeRaw("themes/Sky/Back.RAW", 321 * 240, 0, 0, 0); }, "themes/Sky", ""},
    };
    for (const Case& c : cases) {
        // Calling SetUp again rewrites every picture and the theme file, which undoes the previous
        // case's spoil.
        SetUp();
        c.spoil();
        scene::ThemeScreen objects{settings::GameFolder(base::currentDirectory())};
        std::string error;
        EXPECT_FALSE(loadGameTheme(themeFileFromArgument(c.argument), objects, error)) << c.what;
        // An empty expected error means only that some message is required, because the exact
        // wording for picture failures is not pinned here.
        if (!c.error.empty()) {
            EXPECT_EQ(error, c.error) << c.what;
        } else {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
}

TEST_F(GameThemeTest, WithoutReadableBlocksThePiecesArePlainPaletteColours) {
    struct Case {
        const char* what;
        std::function<void(theme::ThemeFileRecord&)> spoil;
        std::string notice;
    };
    const Case cases[] = {
        {"none named", [](theme::ThemeFileRecord& r) { theme::setFieldText(r.blocks, ""); },
         "the theme has no blocks picture; the pieces are drawn in plain colours"},
        {"missing", [](theme::ThemeFileRecord&) { fs::remove("themes/Sky/blocks.raw"); },
         "cannot open themes/Sky/blocks.raw: no such file; the pieces are drawn in plain colours"},
        {"wrong size", [](theme::ThemeFileRecord&) { writeRaw("themes/Sky/blocks.raw", 71 * 10, 0, 0, 0); }, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        // The record is passed in so that the "none named" case can clear the blocks field before
        // write() saves it again.
        c.spoil(record);
        write();
        scene::ThemeScreen objects{settings::GameFolder(base::currentDirectory())};
        std::string error;
        std::string notice;
        ASSERT_TRUE(loadGameTheme(themeFileFromArgument("themes/Sky"), objects, error, &notice)) << c.what << error;
        EXPECT_TRUE(objects.plainBlocks) << c.what;
        if (!c.notice.empty()) {
            EXPECT_EQ(notice, c.notice) << c.what;
        } else {
            EXPECT_NE(notice.find("; the pieces are drawn in plain colours"), std::string::npos) << notice;
        }
        // O yellow inside a dark grey rim; I light blue.
        EXPECT_EQ(objects.theme.shape(0).blockPixels[0], 0x4208) << c.what;
        // 55 is row 5, column 5, inside the rim: for example, 5 * 10 + 5.
        EXPECT_EQ(objects.theme.shape(0).blockPixels[55], 0xFFE0) << c.what;
        EXPECT_EQ(objects.theme.shape(6).blockPixels[55], 0x07FF) << c.what;

        // The composition draws them where the blocks picture would be drawn.
        scene::PreviewScene scene;
        // Kind 6 is placed at x 110, y 20. The pixel checked at (115, 25) lies 5 pixels into the
        // block both ways.
        scene.blocks.push_back({6, 110, 20});
        scene::composeScene(objects, scene);
        EXPECT_EQ(objects.frame.pixels()[25 * 320 + 115], 0x07FF) << c.what;
    }
    // A readable blocks picture is drawn as it is.
    SetUp();
    // The last SetUp restored a readable blocks.raw, so no fallback or notice should occur.
    scene::ThemeScreen objects{settings::GameFolder(base::currentDirectory())};
    std::string error;
    std::string notice;
    ASSERT_TRUE(loadGameTheme(themeFileFromArgument("themes/Sky"), objects, error, &notice)) << error;
    EXPECT_FALSE(objects.plainBlocks);
    EXPECT_EQ(notice, "");
}

TEST_F(GameThemeTest, MediaNamesStayInsideTheThemeFolder) {
    std::ofstream("themes/Sky/Tune.MOD") << "x";
    // A file outside the theme folder, which a name containing ".." must not reach.
    std::ofstream("secret.wav") << "x";
    const std::string sky = (fs::path(folder.path()) / "themes/Sky").string();
    EXPECT_EQ(mediaPath(sky, "tune.mod"), sky + "/Tune.MOD");
    // The directory parts are dropped and only the file name is kept, inside the theme folder.
    EXPECT_EQ(mediaPath(sky, "../../secret.wav"), sky + "/secret.wav");
    // A name with no matching file is joined to the folder as given.
    EXPECT_EQ(mediaPath(sky, "none.wav"), sky + "/none.wav");
}

}  // namespace
}  // namespace vnk::kludro
