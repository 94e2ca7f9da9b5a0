#include "core/game/falling_blocks.h"
#include "core/game/piece_bag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vnk::game {
namespace {

using Cells = std::vector<std::pair<int, int>>;  // (column, row)

constexpr int kO = 0, kT = 5, kI = 6;

class FallingBlocksTest : public ::testing::Test {
protected:
    FallingBlocksTest() { theme::buildPieceShapes(shapes); }

    // A game whose pieces are all of one kind.
    FallingBlocks only(int kind) {
        return FallingBlocks(shapes, [kind] { return kind; });
    }

    static Cells pieceCells(const FallingBlocks& game) {
        Cells cells;
        game.forEachPieceCell([&](int column, int row) { cells.emplace_back(column, row); });
        std::sort(cells.begin(), cells.end());
        return cells;
    }

    // L, R, D (one row down) and T (turn), in order.
    static void play(FallingBlocks& game, const std::string& moves) {
        for (char m : moves) {
            if (m == 'L') game.moveLeft();
            if (m == 'R') game.moveRight();
            if (m == 'D') game.moveDown();
            if (m == 'T') game.rotate();
            if (m == 'C') game.rotate(false);
        }
    }

    // Fills the bottom `rows` rows but for column 0, then drops an upright I there.
    static LockResult clearRows(FallingBlocks& game, int rows) {
        for (int row = FallingBlocks::kRows - rows; row < FallingBlocks::kRows; ++row) {
            for (int column = 1; column < FallingBlocks::kColumns; ++column) game.setCell(column, row, 1);
        }
        play(game, "TLLLLL");
        return game.hardDrop();
    }

    theme::PieceShapeSet shapes;
};

TEST_F(FallingBlocksTest, TurnsNeverLeaveTheFieldOrOverlapBlocks) {
    struct Case {
        const char* what;
        int kind;
        const char* moves;
        Cells blocks;
        bool turned;
        Cells after;
    };
    Cells fullRow4;
    for (int column = 0; column < FallingBlocks::kColumns; ++column) fullRow4.emplace_back(column, 4);
    const Case cases[] = {
        {"I flat at spawn turns upright", kI, "DDDD", {}, true, {{4, 2}, {4, 3}, {4, 4}, {4, 5}}},
        // Turned at spawn, the I stands in rows 0 to 3, not above the field.
        {"I upright at the left wall shifts right to lie flat",
         kI,
         "TDDDDLLLLL",
         {},
         true,
         {{0, 5}, {1, 5}, {2, 5}, {3, 5}}},
        {"I upright at the right wall shifts two columns left",
         kI,
         "TDDDDRRRRR",
         {},
         true,
         {{6, 5}, {7, 5}, {8, 5}, {9, 5}}},
        {"T against a block shifts one column left", kT, "DDDDD", {{4, 4}}, true, {{2, 5}, {3, 4}, {3, 5}, {3, 6}}},
        {"T under a full row stays as it was", kT, "DDDDD", fullRow4, false, {{3, 5}, {4, 5}, {4, 6}, {5, 5}}},
        {"O turns onto itself", kO, "DD", {}, true, {{4, 2}, {4, 3}, {5, 2}, {5, 3}}},
        // Counter-clockwise: the same table mirrored.
        {"I flat at spawn turns upright the other way", kI, "DDDDC", {}, true, {{5, 2}, {5, 3}, {5, 4}, {5, 5}}},
        {"T against a block shifts one column right", kT, "DDDDDC", {{4, 4}}, true, {{5, 4}, {5, 5}, {5, 6}, {6, 5}}},
    };
    for (const Case& c : cases) {
        FallingBlocks game = only(c.kind);
        std::string moves = c.moves;
        const bool counter = !moves.empty() && moves.back() == 'C';
        if (counter) moves.pop_back();
        play(game, moves);
        for (const auto& [column, row] : c.blocks) game.setCell(column, row, 1);
        EXPECT_EQ(game.rotate(!counter), c.turned) << c.what;
        EXPECT_EQ(pieceCells(game), c.after) << c.what;
    }
}

TEST_F(FallingBlocksTest, NoBlockOfTheFallingPieceStandsAboveTheField) {
    // Every kind, turned one to four times either way as it appears: its four
    // blocks are all inside the field (cells above it are not visited).
    for (int kind = 0; kind < theme::kPieceKinds; ++kind) {
        for (bool clockwise : {true, false}) {
            FallingBlocks game = only(kind);
            for (int turn = 1; turn <= 4; ++turn) {
                game.rotate(clockwise);
                EXPECT_EQ(pieceCells(game).size(), 4u) << "kind " << kind << (clockwise ? " cw " : " ccw ") << turn;
            }
        }
    }
    // An I at spawn over a column stacked to row 2 has no room upright: it stays flat.
    FallingBlocks game = only(kI);
    for (int row = 2; row < FallingBlocks::kRows; ++row) {
        for (int column = 2; column <= 6; ++column) game.setCell(column, row, 1);
    }
    EXPECT_FALSE(game.rotate());
    EXPECT_EQ(pieceCells(game), (Cells{{3, 0}, {4, 0}, {5, 0}, {6, 0}}));
}

TEST_F(FallingBlocksTest, ALockWithABlockAboveTheFieldEndsTheGame) {
    struct Case {
        const char* what;
        int row;  // of the upright I's grid top-left; its blocks on rows row..row+3
        bool over;
    };
    const Case cases[] = {{"two blocks above", -2, true}, {"one block above", -1, true}, {"all inside", 1, false}};
    for (const Case& c : cases) {
        FallingBlocks game = only(kI);
        play(game, "DDT");  // upright in column 4
        for (int row = c.row + 4; row < FallingBlocks::kRows; ++row) game.setCell(4, row, 1);
        ASSERT_TRUE(game.moveTo(3, c.row)) << c.what;
        const LockResult result = game.lock();
        EXPECT_EQ(result.gameOver, c.over) << c.what;
        EXPECT_EQ(game.over(), c.over) << c.what;
        // The blocks inside the field stay.
        for (int row = std::max(0, c.row); row < c.row + 4; ++row) EXPECT_EQ(game.cell(4, row), kI + 1) << c.what;
    }
}

TEST_F(FallingBlocksTest, ScoresAre64BitAndStopAtTheCap) {
    FallingBlocks game = only(kI);
    game.setScore(FallingBlocks::kMaxScore - 100);
    EXPECT_EQ(clearRows(game, 4).points, 800);
    EXPECT_EQ(game.score(), FallingBlocks::kMaxScore);
    EXPECT_FALSE(game.over());  // the game goes on

    FallingBlocks late(
        shapes, [] { return kI; }, 15);
    EXPECT_EQ(late.level(), 15);
    EXPECT_EQ(clearRows(late, 4).points, 800 * 15);
}

TEST_F(FallingBlocksTest, WallsStopSideMoves) {
    FallingBlocks game = only(kT);
    play(game, "LLL");
    EXPECT_FALSE(game.moveLeft());
    EXPECT_EQ(pieceCells(game), (Cells{{0, 0}, {1, 0}, {1, 1}, {2, 0}}));
    play(game, "RRRRRRR");
    EXPECT_FALSE(game.moveRight());
    EXPECT_EQ(pieceCells(game), (Cells{{7, 0}, {8, 0}, {8, 1}, {9, 0}}));
}

TEST_F(FallingBlocksTest, RowsClearedScoreMoreTogetherAndMoreAtHigherLevels) {
    struct Case {
        int fourRowClearsBefore;  // four lines each
        int rows;
        int points;
        int lines;
        int level;
        bool levelUp;
    };
    const Case cases[] = {
        {0, 1, 100, 1, 1, false}, {0, 2, 300, 2, 1, false}, {0, 3, 500, 3, 1, false},  {0, 4, 800, 4, 1, false},
        {2, 2, 300, 10, 2, true}, {2, 1, 100, 9, 1, false}, {3, 1, 200, 13, 2, false}, {3, 4, 1600, 16, 2, false},
    };
    for (const Case& c : cases) {
        FallingBlocks game = only(kI);
        std::int64_t score = 0;
        for (int i = 0; i < c.fourRowClearsBefore; ++i) score += clearRows(game, 4).points;
        const LockResult result = clearRows(game, c.rows);
        SCOPED_TRACE(testing::Message() << c.fourRowClearsBefore << " clears of four, then " << c.rows);
        EXPECT_EQ(result.rows, c.rows);
        EXPECT_EQ(result.points, c.points);
        EXPECT_EQ(result.levelUp, c.levelUp);
        EXPECT_FALSE(result.gameOver);
        EXPECT_EQ(game.lines(), c.lines);
        EXPECT_EQ(game.level(), c.level);
        EXPECT_EQ(game.score(), score + c.points);
        // Above the cleared rows only the I's own leftover remains, moved down.
        for (int row = 0; row < FallingBlocks::kRows; ++row) {
            const bool leftover = row >= FallingBlocks::kRows - (4 - c.rows);
            EXPECT_EQ(game.cell(0, row), leftover ? kI + 1 : 0) << "row " << row;
            EXPECT_EQ(game.cell(1, row), 0) << "row " << row;
        }
    }
}

TEST_F(FallingBlocksTest, LevelsGoUpEveryTenLines) {
    FallingBlocks game = only(kI);
    const int levels[] = {1, 1, 2, 2, 3, 3, 3};  // after 4, 8, 12, ... 28 lines
    for (int level : levels) {
        clearRows(game, 4);
        EXPECT_EQ(game.level(), level) << game.lines() << " lines";
    }
}

TEST_F(FallingBlocksTest, GameOverWhenTheNewPieceHasNoRoom) {
    FallingBlocks game = only(kI);
    for (int column = 1; column < FallingBlocks::kColumns; ++column) game.setCell(column, 1, 1);
    const LockResult result = game.hardDrop();  // locks in row 0, under the next I's place
    EXPECT_TRUE(result.gameOver);
    EXPECT_EQ(result.rows, 0);
    EXPECT_TRUE(game.over());
    EXPECT_EQ(game.cell(3, 0), kI + 1);
    EXPECT_FALSE(game.moveLeft());
    EXPECT_FALSE(game.rotate());
    EXPECT_TRUE(pieceCells(game).empty());
    EXPECT_EQ(game.lock().points, 0);  // nothing more happens
}

TEST_F(FallingBlocksTest, TheGhostLiesWhereAHardDropLands) {
    FallingBlocks game = only(kT);
    game.setCell(4, 10, 1);
    Cells ghost;
    game.forEachGhostCell([&](int column, int row) { ghost.emplace_back(column, row); });
    std::sort(ghost.begin(), ghost.end());
    EXPECT_EQ(ghost, (Cells{{3, 8}, {4, 8}, {4, 9}, {5, 8}}));
    game.hardDrop();
    EXPECT_EQ(game.cell(4, 9), kT + 1);
    EXPECT_EQ(game.cell(3, 8), kT + 1);
}

TEST(PieceBag, EverySevenHoldEachKindOnceInAFixedOrderForASeed) {
    PieceBag bag(1);
    std::vector<int> kinds;
    for (int i = 0; i < 21; ++i) kinds.push_back(bag.next());
    for (int run = 0; run < 3; ++run) {
        const std::set<int> seen(kinds.begin() + run * 7, kinds.begin() + run * 7 + 7);
        EXPECT_EQ(seen.size(), 7u) << "run " << run;
    }
    EXPECT_EQ(kinds, (std::vector<int>{4, 0, 2, 3, 5, 6, 1, 2, 1, 3, 5, 4, 6, 0, 5, 0, 3, 1, 4, 2, 6}));

    PieceBag again(1), other(2);
    std::vector<int> a, b;
    for (int i = 0; i < 21; ++i) {
        a.push_back(again.next());
        b.push_back(other.next());
    }
    EXPECT_EQ(a, kinds);
    EXPECT_EQ(b, (std::vector<int>{5, 3, 1, 6, 4, 0, 2, 0, 2, 1, 3, 5, 4, 6, 5, 4, 6, 2, 1, 0, 3}));

    theme::PieceShapeSet shapes;
    theme::buildPieceShapes(shapes);
    FallingBlocks game(shapes, 1u);
    EXPECT_EQ(game.kind(), kinds[0]);
    EXPECT_EQ(game.nextPieceKind(), kinds[1]);
    game.hardDrop();
    EXPECT_EQ(game.kind(), kinds[1]);
    EXPECT_EQ(game.nextPieceKind(), kinds[2]);
}

}  // namespace
}  // namespace vnk::game
