// The game's frame is the preview's composition of the live scene.
#include "core/scene/theme_screen.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/preview_scene.h"
#include "apps/kludro/game_loop.h"
#include "apps/kludro/game_theme.h"
#include "core/game/input_script.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vnk::kludro {
namespace {

namespace fs = std::filesystem;
using editor::Pixel16;

std::vector<Pixel16> framePixels(const editor::ThemeScreen& objects) {
    const Pixel16* p = objects.frame.pixels();
    return {p, p + 320 * 240};
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

int differingPixels(const std::vector<Pixel16>& a, const std::vector<Pixel16>& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += a[static_cast<std::size_t>(y * 320 + x)] != b[static_cast<std::size_t>(y * 320 + x)];
    }
    return n;
}

// The sample theme of the build's game folder, with its font and panel.
class GameFrameTest : public ::testing::Test {
protected:
    GameFrameTest() {
        fs::copy(fs::path(VNK_GAME_DIR) / "graphics", "graphics", fs::copy_options::recursive);
        objects = std::make_unique<editor::ThemeScreen>();
        std::string error;
        loaded = loadGameTheme(themeFileFromArgument(std::string(VNK_GAME_DIR) + "/themes/Aurora"), *objects, error);
        EXPECT_TRUE(loaded) << error;
    }

    vnk::testing::TempFolder folder{"vnk kludro"};
    std::unique_ptr<editor::ThemeScreen> objects;
    bool loaded = false;
};

TEST_F(GameFrameTest, AfterARowIsClearedTheFrameIsTheCompositionOfTheScene) {
    ASSERT_TRUE(loaded);
    GameLoop loop(*objects, "Aurora", 1, "");
    GameSession& session = loop.session();
    // Seed 1 brings kind 4, then 0 (the square), then 2. The bottom row waits
    // for kind 4 dropped where it starts: it fills (4, 19) and (5, 19).
    for (int column = 0; column < FallingBlocks::kColumns; ++column) {
        if (column != 4 && column != 5) session.game().setCell(column, 19, 3);
    }
    session.keyDown(GameKey::HardDrop);
    session.keyUp(GameKey::HardDrop);
    for (int f = 0; f < 90; ++f) session.advance(scriptedFrameMs(f));  // 1.5 s: the square falls one row
    loop.compose();
    const std::vector<Pixel16> game = framePixels(*objects);

    // The same screen written out by hand: kind 4's top half left on the floor,
    // the square one row down with its ghost on those blocks, kind 2 next.
    editor::PreviewScene scene;
    scene.blocks = {{4, 140, 210}, {4, 150, 210},
                    {0, 150, 190, true}, {0, 160, 190, true}, {0, 150, 200, true}, {0, 160, 200, true},
                    {0, 150, 30}, {0, 160, 30}, {0, 150, 40}, {0, 160, 40}};
    scene.pieces = {{2, 249, 132}};
    scene.lines = 1;
    scene.level = 1;
    scene.score = 100;
    scene.time = "00:00:01";
    editor::composeScene(*objects, scene);
    EXPECT_EQ(differingPixels(game, framePixels(*objects), 0, 0, 320, 240), 0);

    // Against the editor's sample screen: the figures moved, the field differs,
    // and the rest of the screen is the same composition.
    editor::renderPreview(*objects);
    const std::vector<Pixel16> sample = framePixels(*objects);
    EXPECT_GT(differingPixels(game, sample, 230, 188, 299, 199), 0);  // Lines: 1, not 21
    EXPECT_GT(differingPixels(game, sample, 8, 165, 90, 178), 0);     // Score: 100, not 36500
    EXPECT_GT(differingPixels(game, sample, 9, 205, 90, 218), 0);     // Time
    EXPECT_EQ(differingPixels(game, sample, 0, 0, 110, 150), 0);      // background left of the field
    EXPECT_EQ(differingPixels(game, sample, 229, 20, 299, 116), 0);   // information panel
}

TEST_F(GameFrameTest, PausedAndGameOverWriteOverTheField) {
    ASSERT_TRUE(loaded);
    GameLoop loop(*objects, "Aurora", 1, "");
    loop.compose();
    const std::vector<Pixel16> playing = framePixels(*objects);
    loop.session().keyDown(GameKey::Pause);
    loop.compose();
    const std::vector<Pixel16> paused = framePixels(*objects);
    EXPECT_GT(differingPixels(playing, paused, 110, 100, 210, 140), 0);
    EXPECT_EQ(differingPixels(playing, paused, 0, 0, 110, 240), 0);

    loop.session().keyDown(GameKey::Pause);
    for (int row = 1; row < FallingBlocks::kRows; ++row) loop.session().game().setCell(4, row, 1);
    loop.session().keyDown(GameKey::HardDrop);
    ASSERT_EQ(loop.session().state(), GameSession::State::GameOver);
    loop.compose();
    EXPECT_EQ(loop.bestScores(), std::vector<int>{0});
    loop.session().keyDown(GameKey::Confirm);
    EXPECT_EQ(loop.session().state(), GameSession::State::Playing);
}

TEST_F(GameFrameTest, EachFinishedGameJoinsTheScoresFileOnce) {
    ASSERT_TRUE(loaded);
    std::ofstream(HighScores::kFileName) << "500 aurora\n7 Sky\n";
    GameLoop loop(*objects, "Aurora", 1, HighScores::kFileName);
    const auto endGame = [&] {
        for (int row = 1; row < FallingBlocks::kRows; ++row) loop.session().game().setCell(4, row, 1);
        loop.session().keyDown(GameKey::HardDrop);
        ASSERT_EQ(loop.session().state(), GameSession::State::GameOver);
        loop.compose();
        loop.compose();  // the same game is not recorded twice
    };
    endGame();
    EXPECT_EQ(loop.bestScores(), (std::vector<int>{500, 0}));
    EXPECT_EQ(vnk::testing::readBytes(HighScores::kFileName), bytesOf("500 aurora\n0 Aurora\n7 Sky\n"));

    loop.session().keyDown(GameKey::Confirm);
    endGame();
    EXPECT_EQ(loop.bestScores(), (std::vector<int>{500, 0, 0}));
    EXPECT_EQ(vnk::testing::readBytes(HighScores::kFileName), bytesOf("500 aurora\n0 Aurora\n0 Aurora\n7 Sky\n"));
}

}  // namespace
}  // namespace vnk::kludro
