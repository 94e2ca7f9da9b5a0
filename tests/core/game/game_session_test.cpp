#include "core/game/game_session.h"
#include "core/game/input_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace vnk::game {
namespace {

class GameSessionTest : public ::testing::Test {
protected:
    GameSessionTest() { theme::buildPieceShapes(shapes); }

    // `ms` of play in steps no longer than the session takes at once.
    static void run(GameSession& session, int ms) {
        for (; ms > 0; ms -= GameSession::kMaxStepMs) session.advance(std::min(ms, GameSession::kMaxStepMs));
    }

    theme::PieceShapeSet shapes;
};

// Seed 1 starts with kind 4 (rows "110", "011"): its cells at columns 3 to 5.
TEST_F(GameSessionTest, HeldKeysMoveOnceThenRepeatAfterADelay) {
    GameSession session(shapes, 1);
    session.start();
    ASSERT_EQ(session.game().kind(), 4);
    ASSERT_EQ(session.game().pieceColumn(), 3);
    struct Step {
        int ms;
        int column;
    };
    session.keyDown(GameKey::Left);
    EXPECT_EQ(session.game().pieceColumn(), 2);
    const Step steps[] = {{169, 2}, {1, 1}, {49, 1}, {1, 0}, {200, 0}};
    for (const Step& s : steps) {
        run(session, s.ms);
        EXPECT_EQ(session.game().pieceColumn(), s.column) << "after " << session.playMs() << " ms";
    }
    session.keyUp(GameKey::Left);
    session.keyDown(GameKey::Right);
    session.keyDown(GameKey::Right);  // a device's own repeat changes nothing
    EXPECT_EQ(session.game().pieceColumn(), 1);
}

TEST_F(GameSessionTest, GravityByLevelAndALockDelayThatASlideRenews) {
    // From the table, the same on every machine.
    const std::pair<int, int> table[] = {{1, 1000}, {2, 793}, {5, 355}, {10, 64}, {15, 16}, {20, 16}, {30, 16}};
    for (const auto& [level, ms] : table) EXPECT_EQ(GameSession::gravityMs(level), ms) << "level " << level;

    GameSession session(shapes, 1);
    session.start();
    const int top = session.game().pieceRow();
    run(session, 999);
    EXPECT_EQ(session.game().pieceRow(), top);
    run(session, 1);
    EXPECT_EQ(session.game().pieceRow(), top + 1);

    while (!session.game().landed()) run(session, 1000);
    run(session, 1);  // the lock delay runs from here
    run(session, 450);
    session.keyDown(GameKey::Left);  // slides on the ground: the delay starts again
    session.keyUp(GameKey::Left);
    run(session, 450);
    EXPECT_TRUE(session.takeSounds().empty());
    run(session, 50);
    EXPECT_EQ(session.takeSounds(), std::vector<GameSound>{GameSound::PlaceBlock});
    EXPECT_EQ(session.game().cell(2, 18), 5);  // where it slid to
    EXPECT_EQ(session.game().cell(5, 19), 0);
}

TEST_F(GameSessionTest, TheNewestHeldDirectionMovesAndGivesTheMoveBack) {
    struct Step {
        const char* what;
        bool down;
        GameKey key;
        int ms;      // then this much time
        int column;  // where the piece is after
    };
    // From column 3: Left held, then Right, released and pressed again.
    const Step steps[] = {
        {"Left", true, GameKey::Left, 0, 2},
        {"Right over Left", true, GameKey::Right, 170, 4},
        {"Right repeats", false, GameKey::SoftDrop, 50, 5},
        {"Right released: Left moves again", false, GameKey::Right, 0, 4},
        {"Left repeats after the delay", false, GameKey::SoftDrop, 170, 3},
        {"Right again", true, GameKey::Right, 0, 4},
        {"Left released under Right: Right goes on", false, GameKey::Left, 170, 5},
    };
    GameSession session(shapes, 1);
    session.start();
    for (const Step& s : steps) {
        if (s.key != GameKey::SoftDrop) {
            if (s.down) {
                session.keyDown(s.key);
            } else {
                session.keyUp(s.key);
            }
        }
        if (s.ms) run(session, s.ms);
        EXPECT_EQ(session.game().pieceColumn(), s.column) << s.what;
    }
}

TEST_F(GameSessionTest, APieceTurnedOnTheFloorLocksWithinTheRenewalsOfItsLowestRow) {
    for (GameKey turn : {GameKey::Rotate, GameKey::RotateCounter}) {
        GameSession session(shapes, 1);
        session.start();
        session.keyDown(GameKey::SoftDrop);
        while (!session.game().landed()) run(session, 40);
        session.keyUp(GameKey::SoftDrop);
        session.takeSounds();
        // A turn every 25 frames, each one renewing the delay while it may.
        int frame = 0;
        for (; frame < 60 * 60 && session.takeSounds().empty(); ++frame) {
            if (frame % 25 == 0) {
                session.keyDown(turn);
                session.keyUp(turn);
            }
            run(session, scriptedFrameMs(frame));
        }
        // The last renewal's turn, then at most a row's fall at level 1 and the delay.
        const int bound = (GameSession::kMaxLockResets + 1) * 25 + 60 + 30;
        EXPECT_LT(frame, bound) << (turn == GameKey::Rotate ? "clockwise" : "counter-clockwise");
    }
}

TEST_F(GameSessionTest, TheStartingLevelIsChosenBeforeTheFirstGameAndSetsItsSpeed) {
    GameSession session(shapes, 1);
    EXPECT_EQ(session.state(), GameSession::State::Ready);
    for (int i = 0; i < 20; ++i) session.keyDown(GameKey::Right);
    EXPECT_EQ(session.startLevel(), 15);
    for (int i = 0; i < 10; ++i) session.keyDown(GameKey::Left);
    EXPECT_EQ(session.startLevel(), 5);
    run(session, 5000);  // nothing falls before the game
    session.keyDown(GameKey::HardDrop);
    ASSERT_EQ(session.state(), GameSession::State::Playing);
    EXPECT_EQ(session.game().level(), 5);
    const int top = session.game().pieceRow();
    run(session, GameSession::gravityMs(5) - 1);
    EXPECT_EQ(session.game().pieceRow(), top);
    run(session, 1);
    EXPECT_EQ(session.game().pieceRow(), top + 1);
}

TEST_F(GameSessionTest, PauseByKeyOrLostFocusStopsTimeAndTheGame) {
    GameSession session(shapes, 1);
    session.start();
    run(session, 500);
    session.keyDown(GameKey::Pause);
    EXPECT_EQ(session.state(), GameSession::State::Paused);
    const int row = session.game().pieceRow();
    session.keyDown(GameKey::Left);
    run(session, 5000);
    EXPECT_EQ(session.game().pieceRow(), row);
    EXPECT_EQ(session.game().pieceColumn(), 3);
    EXPECT_EQ(session.playMs(), 500);
    session.keyDown(GameKey::Pause);
    run(session, 500);
    EXPECT_EQ(session.playMs(), 1000);

    session.focusLost();
    EXPECT_EQ(session.state(), GameSession::State::Paused);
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
        session.start();
        FallingBlocks& game = session.game();
        // Kind 4 dropped as it spawns fills (3, 18), (4, 18), (4, 19), (5, 19).
        for (int column = 0; column < FallingBlocks::kColumns; ++column) {
            if (c.rows && column != 4 && column != 5) game.setCell(column, 19, 1);
        }
        if (c.muted) session.keyDown(GameKey::MuteSounds);
        session.keyDown(GameKey::HardDrop);
        EXPECT_EQ(session.takeSounds(), c.sounds) << c.what;
        EXPECT_EQ(game.lines(), c.rows) << c.what;
    }
}

TEST_F(GameSessionTest, GameOverThenSpaceAfterASecondStartsANewGame) {
    GameSession session(shapes, 1);
    session.start();
    for (int row = 1; row < FallingBlocks::kRows; ++row) {
        for (int column = 1; column < FallingBlocks::kColumns; ++column) session.game().setCell(column, row, 1);
    }
    run(session, 300);  // within the lock delay
    session.keyDown(GameKey::HardDrop);
    EXPECT_EQ(session.state(), GameSession::State::GameOver);
    EXPECT_EQ(session.takeSounds(), (std::vector<GameSound>{GameSound::PlaceBlock, GameSound::GameOver}));
    EXPECT_TRUE(session.takeFinishedGame());
    EXPECT_FALSE(session.takeFinishedGame());
    session.keyDown(GameKey::Right);  // the next game's starting level
    EXPECT_EQ(session.startLevel(), 2);

    session.keyDown(GameKey::HardDrop);  // a drop pressed as the game ends
    session.keyDown(GameKey::Left);
    run(session, 999);
    EXPECT_EQ(session.playMs(), 300);  // the clock stops at game over
    session.keyDown(GameKey::HardDrop);
    EXPECT_EQ(session.state(), GameSession::State::GameOver);
    run(session, 1);
    session.keyDown(GameKey::HardDrop);
    EXPECT_EQ(session.state(), GameSession::State::Playing);
    EXPECT_EQ(session.playMs(), 0);
    EXPECT_EQ(session.game().cell(5, 10), 0);
    for (int column = 0; column + 1 < FallingBlocks::kColumns; ++column) session.game().setCell(column, 1, 1);
    run(session, 300);
    session.keyDown(GameKey::HardDrop);
    ASSERT_EQ(session.state(), GameSession::State::GameOver);
    ASSERT_TRUE(session.takeFinishedGame());
    session.keyDown(GameKey::Confirm);  // Enter at once
    EXPECT_EQ(session.state(), GameSession::State::Playing);
    EXPECT_FALSE(session.quitRequested());
    session.keyDown(GameKey::Quit);
    EXPECT_TRUE(session.quitRequested());
}

}  // namespace
}  // namespace vnk::game
