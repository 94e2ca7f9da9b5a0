/*
 * Builds each frame's scene from a GameSession: the settled field blocks, then the ghost and
 * falling piece, the next and held pieces centred in their boxes, the figures, the information
 * panel, and text over the field. The panel's entries are built afresh from the controls on every
 * call; infoPanelPage picks a page from the session clock and infoPanelLines cuts that page's
 * entries out. Rows being cleared are lit or not by how long their flash has run.
 */
#include "core/game/game_scene.h"

#include "core/game/game_session.h"

#include <algorithm>

namespace vnk::game {

namespace {

// Every key line is cut to this many characters; the panel indents keys by one space, so they are
// cut to one fewer there.
constexpr std::size_t kInfoLineChars = 7;  // the panel's width in the font
// With GameSession::kClearFlashMs at 200 this gives four phases, lit on the even ones.
constexpr int kFlashPhaseMs = 50;          // lit, unlit, lit, unlit

// A piece of `kind` centred in `box` by the cells it really uses.
scene::ScenePiece centred(const theme::PieceShape& shape, int kind, scene::screen_layout::Area box) {
    // Top and left start high and bottom and right at -1, so the first block cell sets all four; a
    // shape with no blocks keeps bottom at -1 and goes to the box's corner.
    int top = 5, bottom = -1, left = 5, right = -1;
    for (int r = 0; r < shape.size; ++r) {
        for (int c = 0; c < shape.size; ++c) {
            if (!shape.isBlock(r, c)) continue;
            top = std::min(top, r);
            bottom = std::max(bottom, r);
            left = std::min(left, c);
            right = std::max(right, c);
        }
    }
    if (bottom < 0) return {kind, box.x, box.y};
    // Example: a 40-pixel-wide box and a piece using columns 1 to 3 (30 pixels) gives box.x + 5 -
    // 10, so its first used column lands 5 pixels in, centred.
    return {kind, box.x + (box.w - 10 * (right - left + 1)) / 2 - 10 * left,
            box.y + (box.h - 10 * (bottom - top + 1)) / 2 - 10 * top};
}

// An action's keys as the panel's width holds them.
std::string keysLine(const Controls& controls, GameKey action) {
    std::string line;
    // Empty key slots are skipped; the labels are joined by spaces, and only the joined line is
    // cut to the panel's width.
    for (const std::string& key : controls.keys[*actionIndex(action)]) {
        if (key.empty()) continue;
        line += (line.empty() ? "" : " ") + keyLabel(key);
    }
    return line.substr(0, kInfoLineChars);
}

struct InfoEntry {
    const char* label;
    std::string keys;
};

std::vector<InfoEntry> infoEntries(const Controls& c) {
    std::vector<InfoEntry> entries = {
        {"Left", keysLine(c, GameKey::Left)},       {"Right", keysLine(c, GameKey::Right)},
        {"Turn", keysLine(c, GameKey::Rotate)},     {"Back", keysLine(c, GameKey::RotateCounter)},
        {"Down", keysLine(c, GameKey::SoftDrop)},   {"Drop", keysLine(c, GameKey::HardDrop)},
    };
    // Hold is listed only when holding is on, so the entry count, and with it the page count,
    // follows the controls.
    if (c.hold) entries.push_back({"Hold", keysLine(c, GameKey::Hold)});
    // Each half is cut to the panel's width, and then the joined pair is cut again.
    const auto pair = [&c](GameKey a, GameKey b) {
        return (keysLine(c, a) + " " + keysLine(c, b)).substr(0, kInfoLineChars);
    };
    entries.push_back({"Pause", keysLine(c, GameKey::Pause)});
    entries.push_back({"Ghost", keysLine(c, GameKey::Ghost)});
    entries.push_back({"Mute", pair(GameKey::MuteMusic, GameKey::MuteSounds)});
    entries.push_back({"Music", pair(GameKey::MusicDown, GameKey::MusicUp)});
    entries.push_back({"Sounds", pair(GameKey::SoundsDown, GameKey::SoundsUp)});
    entries.push_back({"Quit", "Esc"});
    return entries;
}

constexpr std::size_t kInfoEntriesPerPage = 3;  // two lines each: what, then its keys

}  // namespace

// Negative times clamp to zero; 94000 ms gives 94 seconds, written "00:01:34".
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

int infoPanelPage(const Controls& controls, std::int64_t clockMs) {
    const std::size_t entries = infoEntries(controls).size();
    // Rounded up: 12 entries with Hold or 11 without both give 4 pages, so a clock of 10000 ms
    // shows page 10000 / 3000 % 4 = 3.
    const auto pages = static_cast<std::int64_t>((entries + kInfoEntriesPerPage - 1) / kInfoEntriesPerPage);
    return static_cast<int>(clockMs / kInfoPageMs % pages);
}

std::vector<std::string> infoPanelLines(const Controls& controls, std::int64_t clockMs) {
    const std::vector<InfoEntry> entries = infoEntries(controls);
    const std::size_t first = static_cast<std::size_t>(infoPanelPage(controls, clockMs)) * kInfoEntriesPerPage;
    std::vector<std::string> lines;
    // The last page may be short: with 11 entries, page 3 holds entries 9 and 10, four lines.
    for (std::size_t i = first; i < std::min(entries.size(), first + kInfoEntriesPerPage); ++i) {
        lines.push_back(entries[i].label);
        lines.push_back(" " + entries[i].keys.substr(0, kInfoLineChars - 1));
    }
    return lines;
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
        // The returned lambda keeps references to scene and game, which holds only because it is
        // used within this call.
        return [&scene, &game, ghost](int column, int row) {
            scene.blocks.push_back({game.kind(), kFieldX + 10 * column, kFieldY + 10 * row, ghost});
        };
    };
    using State = GameSession::State;
    // Before a game and on the Controls page, no falling piece, ghost, next or held piece is
    // drawn.
    const bool ready = session.state() == State::Ready || session.state() == State::Controls;
    if (session.ghostShown() && !ready) game.forEachGhostCell(add(true));
    if (!ready) game.forEachPieceCell(add(false));
    if (!game.clearingRows().empty() && session.state() == State::Playing) {
        // Time the flash has run so far; with 130 ms still to go, 70 ms have run, which is phase 1
        // and unlit.
        const int shown = GameSession::kClearFlashMs - session.clearFlashMs();
        if (shown / kFlashPhaseMs % 2 == 0) scene.flashRows = game.clearingRows();
    }

    if (!ready) {
        const auto kind = static_cast<std::size_t>(game.nextPieceKind());
        scene.pieces.push_back(centred(session.shapes()[kind], game.nextPieceKind(), scene::screen_layout::kNextBox));
    }
    if (session.controls().hold) {
        scene.holdPanel = true;
        if (game.heldKind() >= 0 && !ready) {
            const auto kind = static_cast<std::size_t>(game.heldKind());
            scene.pieces.push_back(centred(session.shapes()[kind], game.heldKind(), scene::screen_layout::kHoldBox));
        }
    }

    scene.lines = game.lines();
    // Before a game the Level box shows the level it will start at.
    scene.level = ready ? session.startLevel() : game.level();
    // Clamped to kMaxScore before it is narrowed to int.
    scene.score = static_cast<int>(std::min(game.score(), FallingBlocks::kMaxScore));
    scene.time = formatPlayTime(session.playMs());
    scene.infoLines = infoPanelLines(session.controls(), session.clockMs());

    // Ready replaces this text wholly, and the volume line is appended after both.
    if (session.state() == State::Paused) scene.fieldLines = {"PAUSED"};
    // Before the first game; the Controls page is drawn over a field without them.
    if (session.state() == State::Ready) {
        const Controls& c = session.controls();
        const auto first = [&c](GameKey action) {
            const auto& keys = c.keys[*actionIndex(action)];
            // The first slot's key, or the second's when the first is empty.
            return keyLabel(keys[0].empty() ? keys[1] : keys[0]);
        };
        const std::string leftRight = first(GameKey::Left) + " " + first(GameKey::Right);
        scene.fieldLines = {"Level " + std::to_string(session.startLevel()), "", leftRight.substr(0, 10), "", "Enter",
                            "", "Tab", "Controls"};
    }
    if (const std::string volume = session.volumeShown(); !volume.empty()) {
        // A blank line parts the volume from text already over the field.
        if (!scene.fieldLines.empty()) scene.fieldLines.push_back("");
        scene.fieldLines.push_back(volume);
    }
    return scene;
}

}  // namespace vnk::game
