// The game's frame is the preview's composition of the live scene.
#include "apps/kludro/game_loop.h"
#include "apps/kludro/game_theme.h"
#include "base/file_io.h"
#include "base/files.h"
#include "core/game/game_over_view.h"
#include "core/game/game_scene.h"
#include "core/game/input_script.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/preview_scene.h"
#include "core/scene/theme_screen.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace vnk::kludro {
namespace {

namespace fs = std::filesystem;
using raster::Pixel16;

std::vector<Pixel16> framePixels(const scene::ThemeScreen& objects) {
    const Pixel16* p = objects.frame.pixels();
    return {p, p + 320 * 240};
}

std::string text(const char* path) {
    const auto bytes = vnk::testing::readBytes(path);
    return {bytes.begin(), bytes.end()};
}

int differingPixels(const std::vector<Pixel16>& a, const std::vector<Pixel16>& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            n += a[static_cast<std::size_t>(y * 320 + x)] != b[static_cast<std::size_t>(y * 320 + x)];
    }
    return n;
}

// The sample theme of the build's game folder, with its font and panel.
class GameFrameTest : public ::testing::Test {
protected:
    GameFrameTest() {
        fs::copy(fs::path(VNK_GAME_DIR) / "graphics", "graphics", fs::copy_options::recursive);
        objects = std::make_unique<scene::ThemeScreen>(settings::GameFolder(base::currentDirectory()));
        std::string error;
        loaded = loadGameTheme(themeFileFromArgument(std::string(VNK_GAME_DIR) + "/themes/Aurora"), *objects, error);
        EXPECT_TRUE(loaded) << error;
    }

    vnk::testing::TempFolder folder{"vnk kludro"};
    std::unique_ptr<scene::ThemeScreen> objects;
    bool loaded = false;
};

TEST_F(GameFrameTest, AfterARowIsClearedTheFrameIsTheCompositionOfTheScene) {
    ASSERT_TRUE(loaded);
    GameLoop loop(*objects, "Aurora", 1, "");
    game::GameSession& session = loop.session();
    session.start();
    // Seed 1 brings kind 4, then 0 (the square), then 2. The bottom row waits
    // for kind 4 dropped where it starts: it fills (4, 19) and (5, 19).
    for (int column = 0; column < game::FallingBlocks::kColumns; ++column) {
        if (column != 4 && column != 5) session.game().setCell(column, 19, 3);
    }
    session.keyDown(game::GameKey::HardDrop);
    session.keyUp(game::GameKey::HardDrop);
    for (int f = 0; f < 90; ++f) session.advance(game::scriptedFrameMs(f));  // 1.5 s: the square falls one row
    loop.compose();
    const std::vector<Pixel16> game = framePixels(*objects);

    // The same screen written out by hand: kind 4's top half left on the floor,
    // the square one row down with its ghost on those blocks, kind 2 next.
    scene::PreviewScene scene;
    scene.blocks = {{4, 140, 210},       {4, 150, 210}, {0, 150, 190, true}, {0, 160, 190, true}, {0, 150, 200, true},
                    {0, 160, 200, true}, {0, 150, 30},  {0, 160, 30},        {0, 150, 40},        {0, 160, 40}};
    scene.pieces = {{2, 249, 132}};
    scene.lines = 1;
    scene.level = 1;
    scene.score = 100;
    scene.time = "00:00:01";
    scene::composeScene(*objects, scene);
    EXPECT_EQ(differingPixels(game, framePixels(*objects), 0, 0, 320, 240), 0);

    // Against the editor's sample screen: the figures moved, the field differs,
    // and the rest of the screen is the same composition.
    scene::renderPreview(*objects);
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
    loop.session().start();
    loop.compose();
    const std::vector<Pixel16> playing = framePixels(*objects);
    loop.session().keyDown(game::GameKey::Pause);
    loop.compose();
    const std::vector<Pixel16> paused = framePixels(*objects);
    EXPECT_GT(differingPixels(playing, paused, 110, 100, 210, 140), 0);
    EXPECT_EQ(differingPixels(playing, paused, 0, 0, 110, 240), 0);

    loop.session().keyDown(game::GameKey::Pause);
    for (int row = 1; row < game::FallingBlocks::kRows; ++row) loop.session().game().setCell(4, row, 1);
    loop.session().keyDown(game::GameKey::HardDrop);
    ASSERT_EQ(loop.session().state(), game::GameSession::State::GameOver);
    loop.compose();
    EXPECT_TRUE(loop.bestScores().empty());  // a game of no points is not listed
    EXPECT_FALSE(loop.session().namingActive());
    loop.session().keyDown(game::GameKey::Confirm);
    EXPECT_EQ(loop.session().state(), game::GameSession::State::Playing);
}

// Ends the session's game with `score`: the column under the spawn filled,
// the next drop locks at the top.
void endGame(game::GameSession& session, std::int64_t score) {
    session.game().setScore(score);
    for (int row = 1; row < game::FallingBlocks::kRows; ++row) session.game().setCell(4, row, 1);
    session.keyDown(game::GameKey::HardDrop);
}

TEST_F(GameFrameTest, EachFinishedGameJoinsTheScoresFileOnceWithItsName) {
    ASSERT_TRUE(loaded);
    std::ofstream(game::HighScores::kFileName) << "500 aurora\n7 Sky\n";
    GameLoop loop(*objects, "Aurora", 1, game::HighScores::kFileName);
    game::GameSession& session = loop.session();
    session.start();
    endGame(session, 300);
    // Enter in the same batch as the last drop: the name is still asked.
    session.keyDown(game::GameKey::Confirm);
    ASSERT_EQ(session.state(), game::GameSession::State::GameOver);
    loop.compose();
    ASSERT_TRUE(session.namingActive());
    session.typeText("Ann_ Li-2 and more");  // kept: letters, digits, space, hyphen; ten at most
    EXPECT_EQ(session.name(), "Ann Li-2 a");
    session.keyDown(game::GameKey::Erase);
    session.keyDown(game::GameKey::Erase);
    session.keyDown(game::GameKey::Confirm);
    loop.compose();
    loop.compose();  // the same game is not recorded twice
    ASSERT_EQ(loop.bestScores().size(), 2u);
    EXPECT_EQ(loop.bestScores()[1].name, "Ann Li-2");
    EXPECT_EQ(text(game::HighScores::kFileName), "500 aurora\n300 aurora\tAnn Li-2\n7 Sky\n");

    // The next listed game offers the last name first.
    session.keyDown(game::GameKey::Confirm);
    ASSERT_EQ(session.state(), game::GameSession::State::Playing);
    endGame(session, 900);
    loop.compose();
    EXPECT_EQ(session.name(), "Ann Li-2");
    session.keyDown(game::GameKey::Confirm);
    loop.compose();
    EXPECT_EQ(text(game::HighScores::kFileName), "900 aurora\tAnn Li-2\n500 aurora\n300 aurora\tAnn Li-2\n7 Sky\n");
}

TEST_F(GameFrameTest, TheScoreIsTakenAtTheEndAndEscRecordsAScoredGame) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* what;
        std::function<void(GameLoop&)> play;
        std::string file;
    };
    const Case cases[] = {
        {"Enter and a drop in the batch that ends the game",
         [](GameLoop& loop) {
             endGame(loop.session(), 4200);
             loop.session().keyDown(game::GameKey::Confirm);
             loop.session().keyDown(game::GameKey::HardDrop);
             loop.compose();
             loop.session().keyDown(game::GameKey::Confirm);  // the name as offered
             loop.compose();
         },
         "4200 Aurora\n"},
        {"Esc while playing after scoring",
         [](GameLoop& loop) {
             loop.session().game().setScore(1500);
             loop.session().keyDown(game::GameKey::Quit);
             loop.leave();
         },
         "1500 Aurora\n"},
        {"Esc while paused after scoring",
         [](GameLoop& loop) {
             loop.session().game().setScore(800);
             loop.session().keyDown(game::GameKey::Pause);
             loop.session().keyDown(game::GameKey::Quit);
             loop.leave();
         },
         "800 Aurora\n"},
        {"Esc while the name is typed",
         [](GameLoop& loop) {
             endGame(loop.session(), 60);
             loop.compose();
             loop.session().typeText("Bo");
             loop.session().keyDown(game::GameKey::Quit);
             loop.leave();
         },
         "60 Aurora\tBo\n"},
        {"Esc before scoring",
         [](GameLoop& loop) {
             loop.session().keyDown(game::GameKey::Quit);
             loop.leave();
         },
         ""},
    };
    for (const Case& c : cases) {
        fs::remove(game::HighScores::kFileName);
        GameLoop loop(*objects, "Aurora", 1, game::HighScores::kFileName);
        loop.session().start();
        c.play(loop);
        const std::string file = fs::exists(game::HighScores::kFileName) ? text(game::HighScores::kFileName) : "";
        EXPECT_EQ(file, c.file) << c.what;
    }
}

TEST_F(GameFrameTest, AScoresFileThatCannotBeReadWholeIsLeftAsItWasAndTheScreenSaysSo) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"over 1 MiB",
         [] { std::ofstream(game::HighScores::kFileName) << std::string(game::HighScores::kFileLimit + 1, '7'); }},
        {"damaged", [] { std::ofstream(game::HighScores::kFileName) << "500 Aurora\n\x01\x02 binary\n"; }},
        {"not a file", [] { fs::create_directory(game::HighScores::kFileName); }},
        {"written but the write fails", [] { std::ofstream(game::HighScores::kFileName) << "500 Sky\n"; }},
    };
    for (const Case& c : cases) {
        fs::remove_all(game::HighScores::kFileName);
        c.make();
        const bool isFolder = fs::is_directory(game::HighScores::kFileName);
        const std::string before = isFolder ? "" : text(game::HighScores::kFileName);
        GameLoop loop(*objects, "Aurora", 1, game::HighScores::kFileName);
        loop.session().start();
        endGame(loop.session(), 700);
        loop.compose();
        vnk::base::failWritesAt(vnk::base::WriteStep::Rename);
        loop.session().keyDown(game::GameKey::Confirm);
        loop.compose();
        vnk::base::failWritesAt(vnk::base::WriteStep::None);
        const std::vector<Pixel16> shown = framePixels(*objects);
        EXPECT_FALSE(loop.scoresSaved()) << c.what;
        EXPECT_EQ(fs::is_directory(game::HighScores::kFileName), isFolder) << c.what;
        if (!isFolder) {
            EXPECT_EQ(text(game::HighScores::kFileName), before) << c.what;
        }
        ASSERT_EQ(loop.bestScores().size(), 1u) << c.what;  // this run's list still shows

        // The screen's "Scores not saved": the same view without it differs there.
        game::GameOverView view;
        view.best = loop.bestScores();
        view.notSaved = true;
        const std::vector<std::string> rows = game::gameOverRows(view);
        EXPECT_NE(std::find(rows.begin(), rows.end(), "Scores not"), rows.end());
        EXPECT_NE(std::find(rows.begin(), rows.end(), "saved"), rows.end());
        scene::composeScene(*objects, game::gameScene(loop.session()));
        view.marked = 0;
        view.startLevel = 1;
        game::drawGameOver(*objects, view);
        EXPECT_EQ(differingPixels(shown, framePixels(*objects), 0, 0, 320, 240), 0) << c.what;
    }
}

// Pixels that differ between two frames, all inside the rectangle.
bool changesOnlyWithin(const std::vector<Pixel16>& a, const std::vector<Pixel16>& b, int x0, int y0, int x1, int y1) {
    return differingPixels(a, b, 0, 0, 320, 240) == differingPixels(a, b, x0, y0, x1, y1);
}

TEST_F(GameFrameTest, TheLargestScoreFitsItsBoxAndTheListFitsTheField) {
    ASSERT_TRUE(loaded);
    GameLoop loop(*objects, "Aurora", 1, "");
    game::GameSession& session = loop.session();
    session.start();
    // Four rows at level 1 from just under the cap: the score stops there.
    session.game().setScore(game::FallingBlocks::kMaxScore - 50);
    for (int row = 16; row < game::FallingBlocks::kRows; ++row) {
        for (int column = 0; column < game::FallingBlocks::kColumns; ++column) {
            if (column != 4 && column != 5) session.game().setCell(column, row, 1);
        }
    }
    session.keyDown(game::GameKey::HardDrop);
    EXPECT_EQ(session.game().score(), game::FallingBlocks::kMaxScore);
    scene::PreviewScene scene = game::gameScene(session);
    EXPECT_EQ(scene.score, 99'999'999);
    scene::composeScene(*objects, scene);
    const std::vector<Pixel16> big = framePixels(*objects);
    scene.score = 0;
    scene::composeScene(*objects, scene);
    // The Score box: x 8 to 89, y 150 to 179.
    EXPECT_TRUE(changesOnlyWithin(big, framePixels(*objects), 8, 150, 90, 180));
    EXPECT_GT(differingPixels(big, framePixels(*objects), 80, 150, 90, 180), 0);  // the eighth digit is there

    // Ten entries of eight digits and ten-letter names, the new one marked.
    game::GameOverView view;
    for (int i = 0; i < 10; ++i) view.best.push_back({99'999'999 - i, "ABCDEFGHIJ"});
    view.marked = 9;
    view.notSaved = true;
    view.startLevel = 15;
    scene::composeScene(*objects, scene);
    const std::vector<Pixel16> under = framePixels(*objects);
    game::drawGameOver(*objects, view);
    EXPECT_TRUE(changesOnlyWithin(under, framePixels(*objects), game::kFieldX, game::kFieldY, game::kFieldX + 100,
                                  game::kFieldY + 200));
    // Every row is drawn: the gaps give way first.
    const std::vector<std::string> rows = game::gameOverRows(view);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows.back(), "Level 15");
}

}  // namespace
}  // namespace vnk::kludro
