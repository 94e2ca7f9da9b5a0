#include "core/game/game_scene.h"

#include "core/game/game_session.h"

#include <algorithm>

namespace vnk::game {

namespace {
constexpr scene::screen_layout::Area kNext = scene::screen_layout::kNextBox;
constexpr int kNextX = kNext.x;
constexpr int kNextWidth = kNext.w;
constexpr int kNextY = kNext.y;
constexpr int kNextHeight = kNext.h;
}  // namespace

std::string formatPlayTime(std::int64_t ms) {
    // The box holds two digits of hours.
    const auto seconds = static_cast<int>(std::clamp<std::int64_t>(ms / 1000, 0, 99 * 3600 + 59 * 60 + 59));
    // "HH:MM:SS" without a formatter's set-up, as it is drawn every frame.
    const int parts[3] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
    std::string text = "00:00:00";
    for (int i = 0; i < 3; ++i) {
        text[static_cast<std::size_t>(i * 3)] = static_cast<char>('0' + parts[i] / 10);
        text[static_cast<std::size_t>(i * 3 + 1)] = static_cast<char>('0' + parts[i] % 10);
    }
    return text;
}

scene::PreviewScene gameScene(const GameSession& session) {
    const FallingBlocks& game = session.game();
    scene::PreviewScene scene;
    // The whole field, a piece and its ghost: never grown while filled.
    scene.blocks.reserve(FallingBlocks::kRows * FallingBlocks::kColumns + 8);
    for (int row = 0; row < FallingBlocks::kRows; ++row) {
        for (int column = 0; column < FallingBlocks::kColumns; ++column) {
            if (const int v = game.cell(column, row)) {
                scene.blocks.push_back({v - 1, kFieldX + 10 * column, kFieldY + 10 * row, false});
            }
        }
    }
    // The field changes only when a piece locks or lines clear.
    scene.settledBlocks = scene.blocks.size();
    const auto add = [&](bool ghost) {
        return [&scene, &game, ghost](int column, int row) {
            scene.blocks.push_back({game.kind(), kFieldX + 10 * column, kFieldY + 10 * row, ghost});
        };
    };
    const bool ready = session.state() == GameSession::State::Ready;
    if (session.ghostShown() && !ready) game.forEachGhostCell(add(true));
    if (!ready) game.forEachPieceCell(add(false));

    // The next piece centred in its box by the cells it really uses.
    const theme::PieceShape& next = session.shapes()[static_cast<std::size_t>(game.nextPieceKind())];
    int top = 5, bottom = -1, left = 5, right = -1;
    for (int r = 0; r < next.size; ++r) {
        for (int c = 0; c < next.size; ++c) {
            if (!next.isBlock(r, c)) continue;
            top = std::min(top, r);
            bottom = std::max(bottom, r);
            left = std::min(left, c);
            right = std::max(right, c);
        }
    }
    if (bottom >= 0 && !ready) {
        const int x = kNextX + (kNextWidth - 10 * (right - left + 1)) / 2 - 10 * left;
        const int y = kNextY + (kNextHeight - 10 * (bottom - top + 1)) / 2 - 10 * top;
        scene.pieces.push_back({game.nextPieceKind(), x, y});
    }

    scene.lines = game.lines();
    scene.level = game.level();
    scene.score = static_cast<int>(std::min(game.score(), FallingBlocks::kMaxScore));
    scene.time = formatPlayTime(session.playMs());

    if (session.state() == GameSession::State::Paused) scene.fieldLines = {"PAUSED"};
    if (ready) scene.fieldLines = {"Level " + std::to_string(session.startLevel()), "", "Left Right", "", "Enter"};
    return scene;
}

}  // namespace vnk::game
