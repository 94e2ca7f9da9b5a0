#pragma once

#include "editor/document/piece_shape.h"

#include <array>
#include <functional>

namespace vnk::editor {

// The stand-in game's rules: a 10 x 20 field, the seven piece kinds with
// their shapes, a piece that falls one row a step, full rows removed, and a
// fresh field when a new piece has no room. Randomness comes from outside.
class FallingBlocks {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 20;

    // `nextKind` gives kinds 0 to 6.
    FallingBlocks(const PieceShapeSet& shapes, std::function<int()> nextKind);

    // Gravity: one row down, or the piece locks and the next one comes.
    void step();
    bool moveLeft() { return tryPlace(x_ - 1, y_, cells_); }
    bool moveRight() { return tryPlace(x_ + 1, y_, cells_); }
    bool rotate();
    void drop();  // straight down, then locks

    // 0: empty, else kind + 1.
    int cell(int column, int row) const { return field_[static_cast<std::size_t>(row * kColumns + column)]; }
    // Field cells the falling piece covers (column, row) call back with its kind.
    void forEachPieceCell(const std::function<void(int column, int row, int kind)>& visit) const;
    int kind() const { return kind_; }
    int nextPieceKind() const { return next_; }
    int lines() const { return lines_; }
    int score() const { return score_; }
    int level() const { return 1 + lines_ / 10; }

private:
    using Cells = std::array<std::uint8_t, 25>;
    bool fits(int x, int y, const Cells& cells) const;
    bool tryPlace(int x, int y, const Cells& cells);
    void lockAndContinue();
    void spawn();

    const PieceShapeSet& shapes_;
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
};

}  // namespace vnk::editor
