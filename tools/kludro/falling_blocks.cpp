/*
 * Implements the FallingBlocks rules. The current piece is the size_ x size_ corner of a grid
 * kSide cells wide, placed at (x_, y_), and every move goes through tryPlace, which commits a
 * position only when fits accepts it. When the piece cannot fall, lockAndContinue writes it into
 * field_, removes full rows, scores them and calls spawn, which takes the queued kind and draws a
 * new one from nextKind_. The constructor fills next_ before its first spawn, so a queued kind
 * always exists.
 */
#include "tools/kludro/falling_blocks.h"

#include <algorithm>

namespace vnk::editor {

namespace {
constexpr int kSide = PieceShape::kGridSide;
// Points for clearing 0 to 4 rows at once, multiplied by the level.
constexpr int kLineScores[] = {0, 100, 300, 500, 800};
}  // namespace

FallingBlocks::FallingBlocks(const PieceShapeSet& shapes, std::function<int()> nextKind)
    : shapes_(shapes), nextKind_(std::move(nextKind)) {
    // The modulo folds any non-negative value from nextKind_ into 0 to kPieceKinds - 1.
    next_ = nextKind_() % kPieceKinds;
    spawn();
}

bool FallingBlocks::fits(int x, int y, const Cells& cells) const {
    for (int r = 0; r < size_; ++r) {
        for (int c = 0; c < size_; ++c) {
            if (!cells[static_cast<std::size_t>(r * kSide + c)]) continue;
            const int column = x + c;
            const int row = y + r;
            // Cells above the top (row < 0) pass, so a piece may stand partly above the field; the
            // side walls and the floor block it.
            if (column < 0 || column >= kColumns || row >= kRows) return false;
            if (row >= 0 && cell(column, row)) return false;
        }
    }
    return true;
}

bool FallingBlocks::tryPlace(int x, int y, const Cells& cells) {
    if (!fits(x, y, cells)) return false;
    x_ = x;
    y_ = y;
    cells_ = cells;
    return true;
}

bool FallingBlocks::rotate() {
    Cells turned{};
    for (int r = 0; r < size_; ++r) {
        for (int c = 0; c < size_; ++c) {
            // Clockwise turn within the size_ square: new cell (r, c) takes old cell (size_ - 1 -
            // c, r), so for size 3 the old (2, 0) moves to (0, 0).
            turned[static_cast<std::size_t>(r * kSide + c)] = cells_[static_cast<std::size_t>((size_ - 1 - c) * kSide + r)];
        }
    }
    // A turn against a wall may shift the piece one column to make room.
    return tryPlace(x_, y_, turned) || tryPlace(x_ - 1, y_, turned) || tryPlace(x_ + 1, y_, turned);
}

void FallingBlocks::step() {
    if (!tryPlace(x_, y_ + 1, cells_)) lockAndContinue();
}

void FallingBlocks::drop() {
    // Moves down until blocked; the piece then locks at once, with no further step.
    while (tryPlace(x_, y_ + 1, cells_)) {
    }
    lockAndContinue();
}

void FallingBlocks::forEachPieceCell(const std::function<void(int, int, int)>& visit) const {
    for (int r = 0; r < size_; ++r) {
        for (int c = 0; c < size_; ++c) {
            // Cells still above the top are skipped, which keeps lockAndContinue's writes inside
            // field_.
            if (cells_[static_cast<std::size_t>(r * kSide + c)] && y_ + r >= 0) visit(x_ + c, y_ + r, kind_);
        }
    }
}

void FallingBlocks::lockAndContinue() {
    forEachPieceCell([this](int column, int row, int kind) {
        // Stores kind + 1 so that 0 stays free to mean an empty cell.
        field_[static_cast<std::size_t>(row * kColumns + column)] = kind + 1;
    });
    int cleared = 0;
    // After a clear the row index stays put, because the row that shifted down into it must be
    // checked too.
    for (int row = kRows - 1; row >= 0;) {
        const bool full = std::all_of(field_.begin() + row * kColumns, field_.begin() + (row + 1) * kColumns,
                                      [](int v) { return v != 0; });
        if (!full) {
            --row;
            continue;
        }
        // Shifts every row above the full one down by one, then empties the top row.
        std::copy_backward(field_.begin(), field_.begin() + row * kColumns, field_.begin() + (row + 1) * kColumns);
        std::fill(field_.begin(), field_.begin() + kColumns, 0);
        ++cleared;
    }
    lines_ += cleared;
    // The level is taken after the new lines are counted: a double that moves lines from 8 to 10
    // scores 300 * level 2 = 600.
    score_ += kLineScores[std::min(cleared, 4)] * level();
    spawn();
}

void FallingBlocks::spawn() {
    kind_ = next_;
    next_ = nextKind_() % kPieceKinds;
    const PieceShape& shape = shapes_[static_cast<std::size_t>(kind_)];
    size_ = shape.size;
    Cells cells{};
    std::copy(std::begin(shape.cells), std::end(shape.cells), cells.begin());
    // (kColumns - size_) / 2 centres the piece; both a size 3 and a size 4 piece start at column
    // 3.
    if (!tryPlace((kColumns - size_) / 2, 0, cells)) {
        // No room at the top: the game starts over on an empty field.
        field_.fill(0);
        lines_ = 0;
        score_ = 0;
        tryPlace((kColumns - size_) / 2, 0, cells);
    }
}

}  // namespace vnk::editor
