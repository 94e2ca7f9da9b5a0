#pragma once

#include "core/theme/piece_shape.h"
#include "core/game/piece_bag.h"

#include <array>
#include <cstdint>
#include <functional>

namespace vnk::kludro {

// What locking a piece did.
struct LockResult {
    int rows = 0;          // full rows removed, 0 to 4
    int points = 0;        // added to the score
    bool levelUp = false;  // the level went up with these rows
    bool gameOver = false; // the next piece found no room
};

// The game's rules, free of time and screen: a 10 x 20 field, the seven kinds
// with the theme's shapes, moves and turns that never leave the field or
// overlap blocks, full rows removed, a score for rows at once times the level,
// a level every 10 lines, and the end when a new piece has no room.
class FallingBlocks {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 20;
    static constexpr int kLinesPerLevel = 10;
    // Points for 0 to 4 rows removed at once, times the level they were made at.
    static constexpr int kRowPoints[5] = {0, 100, 300, 500, 800};

    // Kinds from a bag shuffled from `seed`.
    FallingBlocks(const editor::PieceShapeSet& shapes, std::uint32_t seed);
    // Kinds 0 to 6 from `nextKind`, for a chosen sequence.
    FallingBlocks(const editor::PieceShapeSet& shapes, std::function<int()> nextKind);

    bool moveLeft() { return tryPlace(x_ - 1, y_, cells_); }
    bool moveRight() { return tryPlace(x_ + 1, y_, cells_); }
    bool moveDown() { return tryPlace(x_, y_ + 1, cells_); }
    // A quarter turn clockwise; against a wall or blocks the piece may shift
    // up to two columns or one row up to find room, else it stays as it was.
    bool rotate();
    // True when the piece cannot go one row lower.
    bool landed() const { return !fits(x_, y_ + 1, cells_); }
    // Straight down as far as it goes, then locked.
    LockResult hardDrop();
    // Fixes the piece into the field, removes full rows, brings the next piece.
    LockResult lock();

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
    int lines() const { return lines_; }
    int score() const { return score_; }
    int level() const { return 1 + lines_ / kLinesPerLevel; }
    bool over() const { return over_; }

private:
    using Cells = std::array<std::uint8_t, 25>;
    static std::size_t index(int column, int row) { return static_cast<std::size_t>(row * kColumns + column); }
    bool fits(int x, int y, const Cells& cells) const;
    bool tryPlace(int x, int y, const Cells& cells);
    void visitCells(int y, const std::function<void(int, int)>& visit) const;
    int removeFullRows();
    void spawn();

    const editor::PieceShapeSet& shapes_;
    std::function<int()> nextKind_;
    std::array<int, kColumns * kRows> field_{};
    Cells cells_{};
    int size_ = 0;
    int kind_ = 0;
    int next_ = 0;
    int x_ = 0;
    int y_ = 0;
    int lines_ = 0;
    int score_ = 0;
    bool over_ = false;
};

}  // namespace vnk::kludro
