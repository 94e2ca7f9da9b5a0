/*
 * Tests the kludro game: loading a theme from a game folder, composing the backdrop and the frame,
 * the falling-blocks rules, and reading display options. GameThemeTest writes raw pictures and a
 * theme file under relative paths, which the tests also reach through folder.path(). A theme
 * argument goes through themeFileFromArgument, then loadGameTheme fills EditorObjects.
 * composeGameBackdrop and drawGameScreen then turn that into pixels. FallingBlocks tests build the
 * shapes with buildPieceShapes and pass a picker that chooses each new piece's kind, which makes
 * the games repeatable.
 */
#include "editor/document/editor_objects.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "theme/theme_file.h"
#include "tools/kludro/display_options.h"
#include "tools/kludro/falling_blocks.h"
#include "tools/kludro/game_screen.h"
#include "tools/kludro/game_theme.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vnk::editor {
namespace {

namespace fs = std::filesystem;

// Gives every test in this file a temporary folder under the same fixed label.
class TempFolder : public vnk::testing::TempFolder {
public:
    TempFolder() : vnk::testing::TempFolder("vnk kludro") {}
};

using vnk::testing::writeRaw;

// A game folder with a theme Sky: a 320 x 240 background, 100 x 200 game
// window and 70 x 10 blocks stored under the spellings given.
class GameThemeTest : public ::testing::Test {
protected:
    // Each writeRaw call takes a path, a pixel count and one colour for every pixel, so each
    // picture is a single flat colour.
    void SetUp() override {
        writeRaw("graphics/font.raw", 16000, 0, 0, 0);
        writeRaw("graphics/gameinfo.raw", 70 * 96, 0, 0, 0);
        writeRaw("themes/Sky/Back.RAW", 320 * 240, 248, 0, 0);
        writeRaw("themes/Sky/glass.raw", 100 * 200, 0, 0, 248);
        writeRaw("themes/Sky/blocks.raw", 70 * 10, 0, 252, 0);
        // The record names the pictures by file name only; loadGameTheme looks for them next to
        // the theme file.
        theme::setFieldText(record.themeFile, "Sky.the");
        theme::setFieldText(record.background, "back.raw");  // found without regard to case
        theme::setFieldText(record.gameWindow, "glass.raw");
        theme::setFieldText(record.blocks, "blocks.raw");
        // Checked again through getWindowTransparency after loading.
        record.windowTransparency = 255;
        write();
    }
    // An ASSERT inside a helper returns only from write(), so SetUp goes on even if the theme file
    // could not be written.
    void write() { ASSERT_TRUE(theme::writeThemeFile("themes/Sky/Sky.the", record)); }

    TempFolder folder;
    platform::headless::HeadlessBackend backend;
    theme::ThemeFileRecord record;
};

TEST_F(GameThemeTest, ThemeFileOrThemeFolderNamesTheSameFile) {
    const std::string byFile = themeFileFromArgument((fs::path(folder.path()) / "themes/Sky/Sky.the").string());
    // The folder form differs in case and ends with a slash, yet it must resolve to the same theme
    // file.
    const std::string byFolder = themeFileFromArgument((fs::path(folder.path()) / "Themes/sky/").string());
    EXPECT_EQ(platform::resolveExisting(byFile), platform::resolveExisting(byFolder));

    EditorObjects objects;
    std::string error;
    ASSERT_TRUE(loadGameTheme(byFolder, objects, error)) << error;
    EXPECT_EQ(objects.theme.names.background, "back.raw");
    // (248, 0, 0) becomes RGB565: 248 >> 3 = 31 fills the top five bits, giving 0xF800.
    EXPECT_EQ(objects.theme.backgroundPixels[0], 0xF800);
    // (0, 252, 0) becomes RGB565: 252 >> 2 = 63 in bits 5 to 10, giving 0x07E0.
    EXPECT_EQ(objects.theme.shape(6).blockPixels[99], 0x07E0);
    EXPECT_EQ(objects.theme.getWindowTransparency(), 255);
}

TEST_F(GameThemeTest, ThemesThatCannotBeLoaded) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        std::string argument;
    };
    const Case cases[] = {
        {"no theme file", [] {}, "themes/Missing"},
        {"short theme file", [] { std::ofstream("themes/Sky/Sky.the") << "short"; }, "themes/Sky"},
        {"missing picture", [] { fs::remove("themes/Sky/glass.raw"); }, "themes/Sky/Sky.the"},
        {"picture of the wrong size", [] { writeRaw("themes/Sky/blocks.raw", 71 * 10, 0, 0, 0); }, "themes/Sky"},
    };
    // The framework has already run SetUp once; it runs again for each case so the damage done by
    // the previous case is undone first.
    for (const Case& c : cases) {
        SetUp();
        c.spoil();
        EditorObjects objects;
        std::string error;
        // A failed load must both return false and explain itself in error.
        EXPECT_FALSE(loadGameTheme(themeFileFromArgument(c.argument), objects, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(GameThemeTest, ScreenShowsTheBackdropAndTheGamesBlocks) {
    EditorObjects objects;
    std::string error;
    ASSERT_TRUE(loadGameTheme("themes/Sky/Sky.the", objects, error)) << error;
    const auto backdrop = composeGameBackdrop(objects);
    EXPECT_EQ(backdrop[0], 0xF800);                  // background
    // Pixel (115, 25) lies inside the game window, so the window's colour is blended there and the
    // plain red background no longer shows.
    EXPECT_NE(backdrop[25 * 320 + 115], 0xF800);     // the game window blended over the field
    EXPECT_EQ(objects.theme.names.blocks, "blocks.raw");

    // The picker always returns 3, so every piece is of kind 3.
    FallingBlocks game(objects.theme.shapes(), [] { return 3; });
    game.drop();
    drawGameScreen(objects, backdrop, game);
    // The dropped piece lies on the floor of the field (rows 200 to 219 of the frame).
    EXPECT_EQ(objects.frame.pixels()[215 * 320 + 145], 0x07E0);
    // Where no block lies, drawing the frame leaves the backdrop pixel unchanged.
    EXPECT_EQ(objects.frame.pixels()[25 * 320 + 115], backdrop[25 * 320 + 115]);
}

TEST(FallingBlocks, FullRowsGoAndTheStackMovesDown) {
    PieceShapeSet shapes;
    buildPieceShapes(shapes);
    FallingBlocks game(shapes, [] { return 0; });  // kind 0: the 2 x 2 square
    // Pressing left kColumns times pins the piece against the left wall whatever its start column;
    // pressing right `column` times then places it.
    const auto dropAt = [&](int column) {
        for (int i = 0; i < FallingBlocks::kColumns; ++i) game.moveLeft();
        for (int i = 0; i < column; ++i) game.moveRight();
        game.drop();
    };
    // Four squares cover columns 0 to 7 of the two bottom rows; columns 8 and 9 stay empty, so no
    // row is full yet.
    for (int column : {0, 2, 4, 6}) dropAt(column);
    EXPECT_EQ(game.lines(), 0);
    // cell takes (column, row), with row 19 at the bottom.
    EXPECT_EQ(game.cell(0, 19), 1);
    EXPECT_EQ(game.cell(9, 19), 0);

    dropAt(0);  // a second layer on the left, above the two rows about to go
    dropAt(8);  // fills both bottom rows at once
    EXPECT_EQ(game.lines(), 2);
    EXPECT_EQ(game.score(), 300);
    // The square above came down two rows; nothing else is left.
    EXPECT_EQ(game.cell(0, 19), 1);
    EXPECT_EQ(game.cell(1, 18), 1);
    EXPECT_EQ(game.cell(2, 19), 0);
    EXPECT_EQ(game.cell(0, 17), 0);
}

TEST(FallingBlocks, PiecesStayInsideTheFieldAndAFullFieldStartsOver) {
    PieceShapeSet shapes;
    buildPieceShapes(shapes);
    int kind = 0;
    FallingBlocks game(shapes, [&] { return kind++ % 7; });
    // Thirty presses is more than the field is wide, so the piece must end up against the wall.
    for (int i = 0; i < 30; ++i) game.moveLeft();
    EXPECT_FALSE(game.moveLeft());  // stopped by the wall
    int leftmost = FallingBlocks::kColumns;
    // Every cell of the falling piece must lie inside the field, and at least one must reach
    // column 0.
    game.forEachPieceCell([&](int column, int row, int) {
        leftmost = std::min(leftmost, column);
        EXPECT_GE(column, 0);
        EXPECT_LT(column, FallingBlocks::kColumns);
        EXPECT_GE(row, 0);
    });
    EXPECT_EQ(leftmost, 0);
    // Rotating and dropping without moving piles the pieces in the middle until no new piece fits.
    for (int i = 0; i < 400; ++i) {
        game.rotate();
        game.drop();
    }
    // Dropping in the middle forever fills the field; it starts over each time.
    int used = 0;
    for (int row = 0; row < FallingBlocks::kRows; ++row) {
        for (int column = 0; column < FallingBlocks::kColumns; ++column) used += game.cell(column, row) != 0;
    }
    // A field with every cell filled would mean the game had not started over.
    EXPECT_LT(used, FallingBlocks::kColumns * FallingBlocks::kRows);
}

TEST(DisplayOptions, FromTheOptionsFileWithDefaults) {
    TempFolder folder;
    struct Case {
        const char* file;
        bool fullScreen;
        int width, height;
    };
    const Case cases[] = {
        {nullptr, true, 640, 480},
        {"fullscreen false\nwin_width 800\nwin_height 600\n", false, 800, 600},
        {"fullscreen TRUE\nwin_width abc\nwin_height 100000\n", false, 640, 480},
        {"win_width 1024\n", true, 1024, 480},
    };
    for (const Case& c : cases) {
        // The file is removed first so the case with no file really has none.
        fs::remove("VNK.cfg");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // it is read.
        if (c.file) std::ofstream("VNK.cfg") << c.file;
        const DisplayOptions options = readDisplayOptions("VNK.cfg");
        EXPECT_EQ(options.fullScreen, c.fullScreen) << (c.file ? c.file : "none");
        EXPECT_EQ(options.width, c.width);
        EXPECT_EQ(options.height, c.height);
    }
}

}  // namespace
}  // namespace vnk::editor
