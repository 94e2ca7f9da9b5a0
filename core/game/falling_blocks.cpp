#include "core/game/falling_blocks.h"

#include <algorithm>
#include <utility>

namespace vnk::game {

namespace {
constexpr int kSide = theme::PieceShape::kGridSide;

std::size_t at(int r, int c) { return static_cast<std::size_t>(r * kSide + c); }
}  // namespace

FallingBlocks::FallingBlocks(const theme::PieceShapeSet& shapes, std::uint32_t seed, int startLevel)
    : FallingBlocks(
          shapes, [bag = PieceBag(seed)]() mutable { return bag.next(); }, startLevel) {}

FallingBlocks::FallingBlocks(const theme::PieceShapeSet& shapes, std::function<int()> nextKind, int startLevel)
    : shapes_(shapes), nextKind_(std::move(nextKind)), startLevel_(std::clamp(startLevel, 1, kMaxStartLevel)) {
    next_ = nextKind_() % theme::kPieceKinds;
    spawn();
}

bool FallingBlocks::fits(int x, int y, const Cells& cells) const {
    for (int r = 0; r < size_; ++r) {
        for (int c = 0; c < size_; ++c) {
            if (!cells[at(r, c)]) continue;
            const int column = x + c;
            const int row = y + r;
            if (column < 0 || column >= kColumns || row >= kRows) return false;
            if (row >= 0 && cell(column, row)) return false;
        }
    }
    return true;
}

bool FallingBlocks::tryPlace(int x, int y, const Cells& cells) {
    if (over_ || !fits(x, y, cells)) return false;
    x_ = x;
    y_ = y;
    cells_ = cells;
    return true;
}

bool FallingBlocks::rotate(bool clockwise) {
    Cells turned{};
    for (int r = 0; r < size_; ++r) {
        for (int c = 0; c < size_; ++c) {
            turned[at(r, c)] = clockwise ? cells_[at(size_ - 1 - c, r)] : cells_[at(c, size_ - 1 - r)];
        }
    }
    int top = 0;
    while (top < size_ && std::none_of(turned.begin() + top * kSide, turned.begin() + top * kSide + size_,
                                       [](std::uint8_t v) { return v != 0; })) {
        ++top;
    }
    // The counter-clockwise table is the clockwise one mirrored.
    static constexpr int kShifts[][2] = {{0, 0}, {-1, 0}, {1, 0}, {-2, 0}, {2, 0}, {0, -1}};
    const int mirror = clockwise ? 1 : -1;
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

LockResult FallingBlocks::hardDrop() {
    while (moveDown()) {
    }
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
    if (!over_) visitCells(y_, visit);
}

void FallingBlocks::forEachGhostCell(const std::function<void(int, int)>& visit) const {
    if (over_) return;
    int y = y_;
    while (fits(x_, y + 1, cells_)) ++y;
    visitCells(y, visit);
}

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
    LockResult result;
    if (over_) return result;
    bool above = false;
    for (int r = 0; r < size_; ++r) {
        for (int c = 0; c < size_; ++c) above = above || (cells_[at(r, c)] && y_ + r < 0);
    }
    visitCells(y_, [this](int column, int row) { setCell(column, row, kind_ + 1); });
    if (above) {
        // Top out: a block locked where the field cannot hold it.
        over_ = true;
        result.gameOver = true;
        return result;
    }
    const int levelBefore = level();
    result.rows = removeFullRows();
    result.points = std::int64_t{kRowPoints[result.rows]} * levelBefore;
    lines_ += result.rows;
    score_ = std::min(score_ + result.points, kMaxScore);
    result.levelUp = level() > levelBefore;
    spawn();
    result.gameOver = over_;
    return result;
}

void FallingBlocks::spawn() {
    kind_ = next_;
    next_ = nextKind_() % theme::kPieceKinds;
    const theme::PieceShape& shape = shapes_[static_cast<std::size_t>(kind_)];
    size_ = shape.size;
    Cells cells{};
    std::copy(std::begin(shape.cells), std::end(shape.cells), cells.begin());
    // The piece's top filled row enters at the field's top row.
    int top = 0;
    while (top < size_ && std::none_of(cells.begin() + top * kSide, cells.begin() + top * kSide + size_,
                                       [](std::uint8_t v) { return v != 0; })) {
        ++top;
    }
    const int x = (kColumns - size_) / 2;
    if (!fits(x, -top, cells)) {
        over_ = true;
        return;
    }
    x_ = x;
    y_ = -top;
    cells_ = cells;
}

}  // namespace vnk::game
