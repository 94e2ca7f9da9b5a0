#pragma once

#include "core/game/piece_bag.h"
#include "core/theme/piece_shape.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vnk::game {

// What locking a piece did.
struct LockResult {
    int rows = 0;               // full rows removed, 0 to 4
    std::int64_t points = 0;    // added to the score
    bool levelUp = false;       // the level went up with these rows
    bool gameOver = false;      // locked above the field, or the next piece found no room
};

// The game's rules, free of time and screen: a 10 x 20 field, the seven kinds
// with the theme's shapes, moves and turns that never leave the field or
// overlap blocks, full rows removed, a score for rows at once times the level,
// a level every 10 lines from the starting level, and the end when a piece
// locks with a block above the field or a new piece has no room. No block of
// the falling piece ever stands above the top row.
class FallingBlocks {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 20;
    static constexpr int kLinesPerLevel = 10;
    // Points for 0 to 4 rows removed at once, times the level they were made at.
    static constexpr int kRowPoints[5] = {0, 100, 300, 500, 800};
    // The most the Score box shows; the game goes on without adding more.
    static constexpr std::int64_t kMaxScore = 99'999'999;
    static constexpr int kMaxStartLevel = 15;

    // Kinds from a bag shuffled from `seed`.
    FallingBlocks(const theme::PieceShapeSet& shapes, std::uint32_t seed, int startLevel = 1);
    // Kinds 0 to 6 from `nextKind`, for a chosen sequence.
    FallingBlocks(const theme::PieceShapeSet& shapes, std::function<int()> nextKind, int startLevel = 1);

    bool moveLeft() { return tryPlace(x_ - 1, y_, cells_); }
    bool moveRight() { return tryPlace(x_ + 1, y_, cells_); }
    bool moveDown() { return tryPlace(x_, y_ + 1, cells_); }
    // A quarter turn, clockwise or not; against a wall or blocks the piece may
    // shift up to two columns (first away from the way it turns) or one row
    // up to find room, else it stays as it was. A turn that would lift a block
    // above the field is moved down until it is inside, or does not happen.
    bool rotate(bool clockwise = true);
    // Puts the piece at (column, row) of its grid's top-left cell if it fits
    // there, even partly above the field: for tests of the rules' edges.
    bool moveTo(int column, int row) { return tryPlace(column, row, cells_); }
    // True when the piece cannot go one row lower.
    bool landed() const { return !fits(x_, y_ + 1, cells_); }
    // Straight down as far as it goes, then locked.
    LockResult hardDrop();
    // Fixes the piece into the field, removes full rows, brings the next piece.
    LockResult lock();
    // Straight down as far as it goes.
    void dropToFloor();
    // Fixes the piece into the field and scores its rows, as lock() does, but
    // full rows stay in the field, marked, with no piece falling, until
    // clearRows() removes them and brings the next piece: the time between
    // is the players' to see which rows went.
    LockResult lockPiece();
    const std::vector<int>& clearingRows() const { return clearing_; }
    void clearRows();
    // Puts the falling piece aside and brings the one put aside before (or
    // the next one), at the top as a new piece comes; once per piece, and
    // not when the piece coming in has no room there.
    bool hold();
    int heldKind() const { return held_; }  // -1 before anything was put aside
    bool holdUsed() const { return holdUsed_; }

    // 0: empty, else kind + 1.
    int cell(int column, int row) const { return field_[index(column, row)]; }
    void setCell(int column, int row, int value) { field_[index(column, row)] = value; }
    // Field cells the falling piece covers, and those it would cover landed.
    void forEachPieceCell(const std::function<void(int column, int row)>& visit) const;
    void forEachGhostCell(const std::function<void(int column, int row)>& visit) const;

    int kind() const { return kind_; }
    int nextPieceKind() const { return next_; }
    int pieceColumn() const { return x_; }
    int pieceRow() const { return y_; }
    // The field row of the falling piece's lowest block.
    int pieceBottom() const;
    int lines() const { return lines_; }
    std::int64_t score() const { return score_; }
    int level() const { return startLevel_ + lines_ / kLinesPerLevel; }
    int startLevel() const { return startLevel_; }
    // For tests near the cap.
    void setScore(std::int64_t score) { score_ = std::min(score, kMaxScore); }
    bool over() const { return over_; }
    // A piece falls: not at game over nor while full rows are shown.
    bool pieceActive() const { return !over_ && clearing_.empty(); }

private:
    using Cells = std::array<std::uint8_t, 25>;
    static std::size_t index(int column, int row) { return static_cast<std::size_t>(row * kColumns + column); }
    bool fits(int x, int y, const Cells& cells) const;
    bool tryPlace(int x, int y, const Cells& cells);
    void visitCells(int y, const std::function<void(int, int)>& visit) const;
    int removeFullRows();
    void spawn();
    // Puts `kind` at the top as a new piece; false when it has no room there.
    bool enter(int kind);

    const theme::PieceShapeSet& shapes_;
    std::function<int()> nextKind_;
    std::array<int, kColumns * kRows> field_{};
    Cells cells_{};
    int size_ = 0;
    int kind_ = 0;
    int next_ = 0;
    int x_ = 0;
    int y_ = 0;
    int lines_ = 0;
    int startLevel_ = 1;
    std::int64_t score_ = 0;
    bool over_ = false;
    std::vector<int> clearing_;
    int held_ = -1;
    bool holdUsed_ = false;
};

}  // namespace vnk::game
