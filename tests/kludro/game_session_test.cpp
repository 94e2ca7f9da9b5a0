/*
 * Tests GameSession as it drives FallingBlocks from key events, focus loss and advance(ms) calls,
 * each session built from the fixture's piece shapes and seed 1. The checks cover held-key repeat
 * timing, gravity per level, a lock delay that a slide on the ground renews, pausing that stops
 * both the clock and the game, the sound queue read through takeSounds, and the game-over rules: a
 * one-shot finished-game flag, a one-second wait before space restarts, and Enter restarting at
 * once.
 */
#include "core/game/game_session.h"

#include <gtest/gtest.h>

#include <vector>

namespace vnk::kludro {
namespace {

class GameSessionTest : public ::testing::Test {
protected:
    // Shapes are built once per test, before any session uses them.
    GameSessionTest() { editor::buildPieceShapes(shapes); }

    editor::PieceShapeSet shapes;
};

// Seed 1 starts with kind 4 (rows "110", "011"): its cells at columns 3 to 5.
TEST_F(GameSessionTest, HeldKeysMoveOnceThenRepeatAfterADelay) {
    GameSession session(shapes, 1);
    ASSERT_EQ(session.game().kind(), 4);
    ASSERT_EQ(session.game().pieceColumn(), 3);
    struct Step {
        int ms;
        int column;
    };
    session.keyDown(GameKey::Left);
    EXPECT_EQ(session.game().pieceColumn(), 2);
    // The move on keyDown is the first; the next comes at 170 ms, then one every 50 ms, at 220 ms.
    // At column 0 the piece's left cell meets the wall, so 200 more ms change nothing.
    const Step steps[] = {{169, 2}, {1, 1}, {49, 1}, {1, 0}, {200, 0}};
    for (const Step& s : steps) {
        session.advance(s.ms);
        EXPECT_EQ(session.game().pieceColumn(), s.column) << "after " << session.playMs() << " ms";
    }
    session.keyUp(GameKey::Left);
    session.keyDown(GameKey::Right);
    // A second keyDown with no keyUp between must not move the piece again.
    session.keyDown(GameKey::Right);  // a device's own repeat changes nothing
    EXPECT_EQ(session.game().pieceColumn(), 1);
}

TEST_F(GameSessionTest, GravityByLevelAndALockDelayThatASlideRenews) {
    EXPECT_EQ(GameSession::gravityMs(1), 1000);
    EXPECT_EQ(GameSession::gravityMs(2), 793);
    EXPECT_EQ(GameSession::gravityMs(10), 64);
    EXPECT_EQ(GameSession::gravityMs(30), 16);

    GameSession session(shapes, 1);
    const int top = session.game().pieceRow();
    // 999 ms at level 1 is short of the 1000 ms gravity step, so the piece only falls at exactly
    // 1000 ms.
    session.advance(999);
    EXPECT_EQ(session.game().pieceRow(), top);
    session.advance(1);
    EXPECT_EQ(session.game().pieceRow(), top + 1);

    while (!session.game().landed()) session.advance(1000);
    session.advance(1);  // the lock delay runs from here
    // 1 + 450 ms on the ground has not locked the piece yet.
    session.advance(450);
    session.keyDown(GameKey::Left);  // slides on the ground: the delay starts again
    session.keyUp(GameKey::Left);
    session.advance(450);
    EXPECT_TRUE(session.takeSounds().empty());
    // 450 + 50 = 500 ms after the slide the piece locks, and the placing sound is queued.
    session.advance(50);
    EXPECT_EQ(session.takeSounds(), std::vector<GameSound>{GameSound::PlaceBlock});
    // Slid one column left, kind 4 fills (2, 18), (3, 18), (3, 19) and (4, 19), so (5, 19) stays
    // empty.
    EXPECT_EQ(session.game().cell(2, 18), 5);  // where it slid to
    EXPECT_EQ(session.game().cell(5, 19), 0);
}

TEST_F(GameSessionTest, PauseByKeyOrLostFocusStopsTimeAndTheGame) {
    GameSession session(shapes, 1);
    session.advance(500);
    session.keyDown(GameKey::Pause);
    EXPECT_EQ(session.state(), GameSession::State::Paused);
    const int row = session.game().pieceRow();
    session.keyDown(GameKey::Left);
    session.advance(5000);
    EXPECT_EQ(session.game().pieceRow(), row);
    EXPECT_EQ(session.game().pieceColumn(), 3);
    // Key presses and 5000 ms while paused leave the piece, the column and the clock unchanged.
    EXPECT_EQ(session.playMs(), 500);
    session.keyDown(GameKey::Pause);
    session.advance(500);
    // After the second Pause the clock runs again: 500 + 500 ms.
    EXPECT_EQ(session.playMs(), 1000);

    session.focusLost();
    EXPECT_EQ(session.state(), GameSession::State::Paused);
    // A second focus loss leaves the game paused instead of toggling it back to play.
    session.focusLost();
    EXPECT_EQ(session.state(), GameSession::State::Paused);
}

TEST_F(GameSessionTest, SoundsForEachEventAndNoneWhenMuted) {
    struct Case {
        const char* what;
        int rows;  // bottom rows filled but for the columns the piece will fill
        bool muted;
        std::vector<GameSound> sounds;
    };
    const Case cases[] = {
        {"placed", 0, false, {GameSound::PlaceBlock}},
        {"one row", 1, false, {GameSound::Lines}},
        {"placed, muted", 0, true, {}},
    };
    for (const Case& c : cases) {
        GameSession session(shapes, 1);
        FallingBlocks& game = session.game();
        // Kind 4 dropped as it spawns fills (3, 18), (4, 18), (4, 19), (5, 19).
        for (int column = 0; column < FallingBlocks::kColumns; ++column) {
            // Only cases with rows fill the bottom row, and they leave columns 4 and 5 open for
            // the piece, so the drop completes exactly one row.
            if (c.rows && column != 4 && column != 5) game.setCell(column, 19, 1);
        }
        // Muting before the drop must leave the sound queue empty.
        if (c.muted) session.keyDown(GameKey::MuteSounds);
        session.keyDown(GameKey::HardDrop);
        EXPECT_EQ(session.takeSounds(), c.sounds) << c.what;
        EXPECT_EQ(game.lines(), c.rows) << c.what;
    }
}

TEST_F(GameSessionTest, GameOverThenSpaceAfterASecondStartsANewGame) {
    GameSession session(shapes, 1);
    // Rows from 1 down and columns from 1 across are filled, so the piece locks at once and the
    // next piece cannot enter.
    for (int row = 1; row < FallingBlocks::kRows; ++row) {
        for (int column = 1; column < FallingBlocks::kColumns; ++column) session.game().setCell(column, row, 1);
    }
    session.advance(300);  // within the lock delay
    session.keyDown(GameKey::HardDrop);
    EXPECT_EQ(session.state(), GameSession::State::GameOver);
    // The piece's placing sound comes before the game-over sound.
    EXPECT_EQ(session.takeSounds(), (std::vector<GameSound>{GameSound::PlaceBlock, GameSound::GameOver}));
    EXPECT_TRUE(session.takeFinishedGame());
    // The finished game is reported once only; a second take returns false.
    EXPECT_FALSE(session.takeFinishedGame());

    session.keyDown(GameKey::HardDrop);  // a drop pressed as the game ends
    session.keyDown(GameKey::Left);
    session.advance(999);
    // The clock stops at 300 ms: the 999 ms after game over are not counted.
    EXPECT_EQ(session.playMs(), 300);  // the clock stops at game over
    session.keyDown(GameKey::HardDrop);
    // 999 ms after game over is still inside the one-second wait, so the drop key does not
    // restart.
    EXPECT_EQ(session.state(), GameSession::State::GameOver);
    session.advance(1);
    session.keyDown(GameKey::HardDrop);
    EXPECT_EQ(session.state(), GameSession::State::Playing);
    EXPECT_EQ(session.playMs(), 0);
    // The new game starts with an empty field and its clock back at 0.
    EXPECT_EQ(session.game().cell(5, 10), 0);
    // Row 1 is filled but for its last column, which ends this second game on the next drop.
    for (int column = 0; column + 1 < FallingBlocks::kColumns; ++column) session.game().setCell(column, 1, 1);
    session.advance(300);
    session.keyDown(GameKey::HardDrop);
    ASSERT_EQ(session.state(), GameSession::State::GameOver);
    // Confirm restarts at once, without the one-second wait the drop key needs.
    session.keyDown(GameKey::Confirm);  // Enter at once
    EXPECT_EQ(session.state(), GameSession::State::Playing);
    EXPECT_FALSE(session.quitRequested());
    session.keyDown(GameKey::Quit);
    EXPECT_TRUE(session.quitRequested());
}

}  // namespace
}  // namespace vnk::kludro
