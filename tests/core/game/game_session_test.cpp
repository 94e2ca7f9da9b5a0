#include "core/game/game_session.h"
#include "core/game/game_scene.h"
#include "core/game/input_script.h"
#include "core/game/piece_bag.h"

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

// A seed whose first piece is `kind`.
std::uint32_t seedStartingWith(int kind) {
    for (std::uint32_t seed = 1;; ++seed) {
        if (PieceBag(seed).next() == kind) return seed;
    }
}

TEST_F(GameSessionTest, ATurnThatLiftsThePieceSpendsARenewalSoTheStallEndsWithinTheRenewals) {
    // A turn every 29 frames, just inside the lock delay, from the first
    // touch of the floor: T and I kick up off it and hang in the air a while
    // at a slow level.
    constexpr int kT = 5, kI = 6;
    const int bound = (GameSession::kMaxLockResets + 1) * GameSession::kLockDelayMs + 2 * 17;
    for (int kind : {kT, kI}) {
        for (int level : {1, 10}) {
            GameSession session(shapes, seedStartingWith(kind), level);
            session.start();
            ASSERT_EQ(session.game().kind(), kind);
            session.keyDown(GameKey::SoftDrop);
            while (!session.game().landed()) run(session, 10);
            session.keyUp(GameKey::SoftDrop);
            session.takeSounds();
            int ms = 0;
            for (int frame = 0; ms < 30000 && session.takeSounds().empty(); ++frame) {
                if (frame % 29 == 0) {
                    session.keyDown(GameKey::Rotate);
                    session.keyUp(GameKey::Rotate);
                }
                session.advance(scriptedFrameMs(frame));
                ms += scriptedFrameMs(frame);
            }
            EXPECT_LE(ms, bound) << "kind " << kind << " at level " << level;
            // A T always has room to turn there, so each turn renews.
            if (kind == kT) {
                EXPECT_GE(ms, bound - 1000) << "at level " << level;
            }
        }
    }
}

TEST_F(GameSessionTest, TheStartLevelShowsAsItIsAndChangesOnlyWhereItShows) {
    GameSession session(shapes, 1);
    session.keyDown("Right");
    session.keyDown("Right");
    EXPECT_EQ(session.startLevel(), 3);
    EXPECT_EQ(gameScene(session).level, 3);  // the Level box before a game, as the field says
    session.keyDown("Return");
    for (int row = 1; row < FallingBlocks::kRows; ++row) session.game().setCell(4, row, 1);
    session.game().setScore(500);
    session.keyDown("Space");
    ASSERT_EQ(session.state(), GameSession::State::GameOver);
    ASSERT_TRUE(session.takeFinishedGame());
    session.askName("Ann");
    // While the name is asked, the level is not on the screen: Left and Right do nothing.
    session.keyDown(GameKey::Right);
    run(session, GameSession::kGameOverPauseMs);
    ASSERT_TRUE(session.namingActive());
    session.keyDown(GameKey::Right);
    session.keyDown(GameKey::Confirm);
    EXPECT_EQ(session.startLevel(), 3);
    session.keyDown(GameKey::Right);  // the list alone, the level under it
    EXPECT_EQ(session.startLevel(), 4);
    EXPECT_EQ(gameScene(session).level, 3);  // the ended game's level stays in its box
}

TEST_F(GameSessionTest, TheNameBoxTakesOnlyKeysPressedAfterItOpenedAndTrimsTheName) {
    GameSession session(shapes, 1);
    session.start();
    for (int row = 1; row < FallingBlocks::kRows; ++row) session.game().setCell(4, row, 1);
    session.keyDown("Space");
    session.keyUp("Space");
    session.askName("Tester");
    // Pressed as the game ends: nothing, before or after the box opens.
    session.keyDown("X");
    session.typeText("x");
    session.keyDown("Backspace");
    run(session, GameSession::kGameOverPauseMs - 1);
    EXPECT_TRUE(session.namePending());
    run(session, 1);
    ASSERT_TRUE(session.namingActive());
    session.keyDown("X", true);  // held since before: its repeats type nothing
    session.typeText("x");
    session.keyDown("Backspace", true);
    EXPECT_EQ(session.name(), "Tester");
    session.keyUp("X");
    session.keyUp("Backspace");
    session.keyDown("Backspace");
    session.keyDown("Backspace", true);
    session.keyUp("Backspace");
    session.keyDown("Space");
    session.typeText(" ");
    session.keyDown("A");
    session.typeText("a");
    session.keyDown("Space");
    session.typeText(" ");
    EXPECT_EQ(session.name(), "Test a ");
    session.keyDown("Keypad Enter");
    EXPECT_EQ(session.takeEnteredName(), "Test a");
}

TEST_F(GameSessionTest, TheGamesFiguresTheVolumesAndTheHold) {
    GameSession session(shapes, 1);
    session.setVolumes(40, 64);
    session.keyDown("9");
    session.keyDown("9");
    session.keyDown("8");
    EXPECT_EQ(session.musicVolume(), 24);
    EXPECT_EQ(session.soundVolume(), 64);
    EXPECT_EQ(session.volumeShown(), "Sounds 64");
    run(session, GameSession::kVolumeShownMs);
    EXPECT_EQ(session.volumeShown(), "");

    session.start();
    session.keyDown("C");  // hold is off by default
    EXPECT_EQ(session.game().heldKind(), -1);
    // One row (kind 4 fills the gap) and a placed piece, 2.5 s in.
    for (int column = 0; column < FallingBlocks::kColumns; ++column) {
        if (column != 4 && column != 5) session.game().setCell(column, 19, 1);
    }
    run(session, 500);
    session.keyDown("Space");
    EXPECT_TRUE(session.game().pieceActive() == false);  // the row flashes
    run(session, GameSession::kClearFlashMs);
    ASSERT_TRUE(session.game().pieceActive());
    run(session, 1800);
    session.keyDown("Space");
    const GameSummary& s = session.summary();
    EXPECT_EQ(s.pieces, 2);
    EXPECT_EQ(s.linesAtOnce, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(s.playMs, 2500);
    EXPECT_EQ(s.piecesPerSecondHundredths(), 80);

    Controls holding;
    holding.hold = true;
    session.setControls(holding);
    const int kind = session.game().kind();
    session.keyDown("Shift");
    EXPECT_EQ(session.game().heldKind(), kind);
}

TEST_F(GameSessionTest, TheControlsPageGivesKeysAndRefusesClashes) {
    GameSession session(shapes, 1);
    session.keyDown("Tab");
    ASSERT_EQ(session.state(), GameSession::State::Controls);
    const auto press = [&session](std::initializer_list<const char*> keys) {
        for (const char* k : keys) session.keyDown(k);
    };
    struct Step {
        std::initializer_list<const char*> keys;
        const char* message;  // what the page says after them
    };
    const Step steps[] = {
        {{"Return", "A"}, "Enter: new key   Esc: done"},     // Left is A now
        {{"Return", "Right"}, "Right is already Right"},     // refused, still waiting
        {{"Escape"}, "Enter: new key   Esc: done"},          // Left keeps A
        {{"Return", "Tab"}, "Tab is the game's own key"},
        {{"Escape", "Backspace"}, "Left keeps a key"},       // its only key
        {{"Right", "Return", "Left"}, "Enter: new key   Esc: done"},  // its second key
        {{"Down", "Right", "Return", "D"}, "Enter: new key   Esc: done"},
    };
    for (const Step& step : steps) {
        press(step.keys);
        EXPECT_EQ(session.controlsPage().message(), step.message) << *step.keys.begin();
    }
    for (int i = 0; i < 14; ++i) session.keyDown("Down");  // from Right to the repeat delay
    press({"Right", "Right", "Left"});
    session.keyDown("Escape");
    ASSERT_EQ(session.state(), GameSession::State::Ready);
    ASSERT_TRUE(session.takeControlsChanged());
    const Controls& c = session.controls();
    EXPECT_EQ(c.actionOf("a"), GameKey::Left);
    EXPECT_EQ(c.actionOf("Left"), GameKey::Left);
    EXPECT_EQ(c.actionOf("d"), GameKey::Right);
    EXPECT_EQ(c.repeatDelayMs, 180);
    EXPECT_EQ(c.problem(), "");
    // The new keys play: A moves the piece left, the keys page is left alone.
    session.keyDown("Return");
    session.keyDown("A");
    EXPECT_EQ(session.game().pieceColumn(), 2);
    EXPECT_FALSE(session.takeControlsChanged());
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
