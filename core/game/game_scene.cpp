#include "core/game/game_scene.h"

#include "core/game/game_session.h"

#include <algorithm>
#include <cstdio>

namespace vnk::kludro {

namespace {
constexpr editor::screen_layout::Area kNext = editor::screen_layout::kNextBox;
constexpr int kNextX = kNext.x;
constexpr int kNextWidth = kNext.w;
constexpr int kNextY = kNext.y;
constexpr int kNextHeight = kNext.h;
}  // namespace

std::string formatPlayTime(std::int64_t ms) {
    const std::int64_t seconds = std::max<std::int64_t>(0, ms / 1000);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

editor::PreviewScene gameScene(const GameSession& session, const std::vector<int>& bestScores) {
    const FallingBlocks& game = session.game();
    editor::PreviewScene scene;
    for (int row = 0; row < FallingBlocks::kRows; ++row) {
        for (int column = 0; column < FallingBlocks::kColumns; ++column) {
            if (const int v = game.cell(column, row)) {
                scene.blocks.push_back({v - 1, kFieldX + 10 * column, kFieldY + 10 * row, false});
            }
        }
    }
    const auto add = [&](bool ghost) {
        return [&scene, &game, ghost](int column, int row) {
            scene.blocks.push_back({game.kind(), kFieldX + 10 * column, kFieldY + 10 * row, ghost});
        };
    };
    if (session.ghostShown()) game.forEachGhostCell(add(true));
    game.forEachPieceCell(add(false));

    // The next piece centred in its box by the cells it really uses.
    const editor::PieceShape& next = session.shapes()[static_cast<std::size_t>(game.nextPieceKind())];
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
    if (bottom >= 0) {
        const int x = kNextX + (kNextWidth - 10 * (right - left + 1)) / 2 - 10 * left;
        const int y = kNextY + (kNextHeight - 10 * (bottom - top + 1)) / 2 - 10 * top;
        scene.pieces.push_back({game.nextPieceKind(), x, y});
    }

    scene.lines = game.lines();
    scene.level = game.level();
    scene.score = game.score();
    scene.time = formatPlayTime(session.playMs());

    if (session.state() == GameSession::State::Paused) scene.fieldLines = {"PAUSED"};
    if (session.state() == GameSession::State::GameOver) {
        scene.fieldLines = {"GAME OVER", ""};
        for (std::size_t i = 0; i < bestScores.size(); ++i) {
            char line[32];
            std::snprintf(line, sizeof line, "%2zu %6d", i + 1, bestScores[i]);
            scene.fieldLines.push_back(line);
        }
    }
    return scene;
}

}  // namespace vnk::kludro
