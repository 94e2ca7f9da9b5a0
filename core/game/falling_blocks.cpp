/*
 * Keeps the field and the falling piece and applies every move to them. Each move builds a
 * candidate position and cell grid and checks it with fits() against the field's sides, floor and
 * blocks; tryPlace() commits it only while a piece is active. Locking writes the piece into field_
 * and scores its full rows. It then either spawns the next piece or leaves the rows in clearing_
 * until clearRows(). spawn() and hold() both go through enter(), which centres a kind at the top,
 * and every kind drawn from nextKind_ is taken modulo the kind count.
 */
#include "core/game/falling_blocks.h"

#include <algorithm>
#include <utility>

namespace vnk::game {

namespace {
constexpr int kSide = theme::PieceShape::kGridSide;

// Piece cells sit row-major in a square grid kSide wide; only its top-left size_ by size_ part
// holds the piece.
std::size_t at(int r, int c) { return static_cast<std::size_t>(r * kSide + c); }
}  // namespace

FallingBlocks::FallingBlocks(const theme::PieceShapeSet& shapes, std::uint32_t seed, int startLevel)
    : FallingBlocks(
          shapes, [bag = PieceBag(seed)]() mutable { return bag.next(); }, startLevel) {}

FallingBlocks::FallingBlocks(const theme::PieceShapeSet& shapes, std::function<int()> nextKind, int startLevel)
    : shapes_(shapes), nextKind_(std::move(nextKind)), startLevel_(std::clamp(startLevel, 1, kMaxStartLevel)) {
    // The first next kind is drawn before spawn(), which makes it the falling piece and draws a
    // fresh next.
    next_ = nextKind_() % theme::kPieceKinds;
    spawn();
}

bool FallingBlocks::fits(int x, int y, const Cells& cells) const {
    for (int r = 0; r < size_; ++r) {
        for (int c = 0; c < size_; ++c) {
            if (!cells[at(r, c)]) continue;
            const int column = x + c;
            const int row = y + r;
            // Blocks may stand above the field (row below 0) and are not checked against the field
            // there. They may never stand outside its columns or below its floor.
            if (column < 0 || column >= kColumns || row >= kRows) return false;
            if (row >= 0 && cell(column, row)) return false;
        }
    }
    return true;
}

bool FallingBlocks::tryPlace(int x, int y, const Cells& cells) {
    if (!pieceActive() || !fits(x, y, cells)) return false;
    x_ = x;
    y_ = y;
    cells_ = cells;
    return true;
}

bool FallingBlocks::rotate(bool clockwise) {
    Cells turned{};
    for (int r = 0; r < size_; ++r) {
        for (int c = 0; c < size_; ++c) {
            // Clockwise reads each turned cell from the old grid's column r, bottom up, so in a
            // 3-wide grid the old bottom-left cell lands top-left. Counter-clockwise reads the
            // other way.
            turned[at(r, c)] = clockwise ? cells_[at(size_ - 1 - c, r)] : cells_[at(c, size_ - 1 - r)];
        }
    }
    // top counts the empty rows at the top of the turned grid; -top is the highest row the grid
    // may stand at with every block inside the field.
    int top = 0;
    while (top < size_ && std::none_of(turned.begin() + top * kSide, turned.begin() + top * kSide + size_,
                                       [](std::uint8_t v) { return v != 0; })) {
        ++top;
    }
    // The counter-clockwise table is the clockwise one mirrored.
    static constexpr int kShifts[][2] = {{0, 0}, {-1, 0}, {1, 0}, {-2, 0}, {2, 0}, {0, -1}};
    const int mirror = clockwise ? 1 : -1;
    // Shifts are tried in order and the first that fits wins: in place, then one column each way,
    // then two columns each way, then one row up. mirror flips the column direction for
    // counter-clockwise turns.
    for (const auto& s : kShifts) {
        // A block above the top row would not be drawn: the turn goes down instead.
        const int y = std::max(y_ + s[1], -top);
        if (tryPlace(x_ + s[0] * mirror, y, turned)) return true;
    }
    return false;
}

int FallingBlocks::pieceBottom() const {
    int bottom = 0;
    for (int r = 0; r < size_; ++r) {
        for (int c = 0; c < size_; ++c) {
            if (cells_[at(r, c)]) bottom = r;
        }
    }
    return y_ + bottom;
}

void FallingBlocks::dropToFloor() {
    while (moveDown()) {
    }
}

LockResult FallingBlocks::hardDrop() {
    dropToFloor();
    return lock();
}

void FallingBlocks::visitCells(int y, const std::function<void(int, int)>& visit) const {
    for (int r = 0; r < size_; ++r) {
        for (int c = 0; c < size_; ++c) {
            if (cells_[at(r, c)] && y + r >= 0) visit(x_ + c, y + r);
        }
    }
}

void FallingBlocks::forEachPieceCell(const std::function<void(int, int)>& visit) const {
    if (pieceActive()) visitCells(y_, visit);
}

void FallingBlocks::forEachGhostCell(const std::function<void(int, int)>& visit) const {
    if (!pieceActive()) return;
    int y = y_;
    while (fits(x_, y + 1, cells_)) ++y;
    visitCells(y, visit);
}

// Scans from the bottom. A full row is overwritten by moving every row above it down one and
// emptying the top row. The same row index is then checked again, since a new row has moved into
// it.
int FallingBlocks::removeFullRows() {
    int cleared = 0;
    for (int row = kRows - 1; row >= 0;) {
        const auto begin = field_.begin() + row * kColumns;
        if (!std::all_of(begin, begin + kColumns, [](int v) { return v != 0; })) {
            --row;
            continue;
        }
        std::copy_backward(field_.begin(), begin, begin + kColumns);
        std::fill(field_.begin(), field_.begin() + kColumns, 0);
        ++cleared;
    }
    return cleared;
}

LockResult FallingBlocks::lock() {
    LockResult result = lockPiece();
    // Here rows are removed at once and the next piece comes from clearRows(), so game over is
    // read after that call.
    if (!clearing_.empty()) {
        clearRows();
        result.gameOver = over_;
    }
    return result;
}

LockResult FallingBlocks::lockPiece() {
    LockResult result;
    if (!pieceActive()) return result;
    bool above = false;
    for (int r = 0; r < size_; ++r) {
        // Checked before writing, because visitCells skips blocks above the field and they would
        // not reach the field.
        for (int c = 0; c < size_; ++c) above = above || (cells_[at(r, c)] && y_ + r < 0);
    }
    visitCells(y_, [this](int column, int row) { setCell(column, row, kind_ + 1); });
    if (above) {
        // Top out: a block locked where the field cannot hold it.
        over_ = true;
        result.gameOver = true;
        return result;
    }
    for (int row = 0; row < kRows; ++row) {
        const auto begin = field_.begin() + row * kColumns;
        if (std::all_of(begin, begin + kColumns, [](int v) { return v != 0; })) clearing_.push_back(row);
    }
    const int levelBefore = level();
    result.rows = static_cast<int>(clearing_.size());
    result.points = std::int64_t{kRowPoints[result.rows]} * levelBefore;
    lines_ += result.rows;
    score_ = std::min(score_ + result.points, kMaxScore);
    result.levelUp = level() > levelBefore;
    // With full rows marked, no piece spawns until clearRows().
    if (clearing_.empty()) {
        spawn();
        result.gameOver = over_;
    }
    return result;
}

void FallingBlocks::clearRows() {
    if (clearing_.empty()) return;
    removeFullRows();
    clearing_.clear();
    spawn();
}

bool FallingBlocks::hold() {
    if (!pieceActive() || holdUsed_) return false;
    // With nothing held, the next piece comes in and a new next is drawn; otherwise the held kind
    // swaps in and next stays.
    const int coming = held_ >= 0 ? held_ : next_;
    const int leaving = kind_;
    // If the coming kind has no room, nothing changes and hold stays available.
    if (!enter(coming)) return false;
    if (held_ < 0) next_ = nextKind_() % theme::kPieceKinds;
    held_ = leaving;
    holdUsed_ = true;
    return true;
}

void FallingBlocks::spawn() {
    const int kind = next_;
    next_ = nextKind_() % theme::kPieceKinds;
    // Each new piece may be held once.
    holdUsed_ = false;
    if (!enter(kind)) over_ = true;
}

bool FallingBlocks::enter(int kind) {
    const theme::PieceShape& shape = shapes_[static_cast<std::size_t>(kind)];
    Cells cells{};
    std::copy(std::begin(shape.cells), std::end(shape.cells), cells.begin());
    const int size = shape.size;
    // The piece's top filled row enters at the field's top row.
    int top = 0;
    while (top < size && std::none_of(cells.begin() + top * kSide, cells.begin() + top * kSide + size,
                                      [](std::uint8_t v) { return v != 0; })) {
        ++top;
    }
    // Centred, rounding left: a side of 4 gives column 3, and a side of 3 gives (10 - 3) / 2 = 3.
    const int x = (kColumns - size) / 2;
    // fits() walks size_, so the new side is set before the check and put back if the piece does
    // not enter.
    const int oldSize = std::exchange(size_, size);
    if (!fits(x, -top, cells)) {
        size_ = oldSize;
        return false;
    }
    kind_ = kind;
    x_ = x;
    y_ = -top;
    cells_ = cells;
    return true;
}

}  // namespace vnk::game
