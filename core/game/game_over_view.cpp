/*
 * Lays out the game-over screen as rows: the title, a four-line summary in two halves, the name
 * box while a name is typed, the best scores with the new one marked, and a start prompt once no
 * name is pending. Each part is built as its own group of rows. The groups are then joined with
 * blank rows between them, as many as the screen's row limit leaves room for. gameOverRows gives
 * the same rows as plain text, and drawGameOver draws them.
 */
#include "core/game/game_over_view.h"

#include "core/game/game_scene.h"
#include "core/game/player_name.h"

#include <utility>

namespace vnk::game {

namespace {

using Align = ScreenCell::Align;

// Columns, in pixels: two halves for the summary, four for the list.
constexpr int kLeft = 6;
constexpr int kHalfEnd = 154;
constexpr int kRightHalf = 166;
constexpr int kRight = 314;
constexpr int kRankEnd = 25;
constexpr int kName = 36;
constexpr int kScoreEnd = 244;
constexpr int kTyped = 126;

ScreenRow pairRow(std::string a, std::string aValue, std::string b, std::string bValue) {
    ScreenRow row;
    row.cells = {{std::move(a), kLeft},
                 {std::move(aValue), kHalfEnd, Align::Right},
                 {std::move(b), kRightHalf},
                 {std::move(bValue), kRight, Align::Right}};
    return row;
}

// A count of hundredths as a decimal with two places: 1234 gives "12.34", and 205 gives "2.05"
// because a one-digit remainder gets a leading zero.
std::string hundredths(std::int64_t value) {
    const std::string cents = std::to_string(value % 100);
    return std::to_string(value / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
}

}  // namespace

std::vector<ScreenRow> gameOverScreen(const GameOverView& view) {
    // The parts top to bottom; a gap goes between two where the screen has room.
    std::vector<std::vector<ScreenRow>> parts;
    parts.push_back({centredRow("GAME OVER")});
    const GameSummary& s = view.summary;
    const auto n = [](std::int64_t v) { return std::to_string(v); };
    parts.push_back({pairRow("Pieces", n(s.pieces), "Time", formatPlayTime(s.playMs)),
                     pairRow("Per second", hundredths(s.piecesPerSecondHundredths()), "Lines", n(s.lines())),
                     pairRow("Singles", n(s.linesAtOnce[0]), "Doubles", n(s.linesAtOnce[1])),
                     pairRow("Triples", n(s.linesAtOnce[2]), "Kludros", n(s.linesAtOnce[3]))});
    if (view.naming) {
        ScreenRow box;
        box.cells = {{"Your name", kLeft}, {view.name, kTyped}};
        box.cells[1].lit = true;
        // The cursor shows only while the name can still grow.
        box.cells[1].cursor = view.name.size() < kMaxNameLength;
        parts.push_back({box, centredRow("Enter to keep")});
    }
    std::vector<ScreenRow> list;
    if (view.notSaved) list.push_back(centredRow("Scores not saved"));
    if (view.best.empty()) {
        list.push_back(centredRow("No scores yet"));
    } else {
        ScreenRow header;
        header.cells = {{"Name", kName}, {"Score", kScoreEnd, Align::Right}, {"Lines", kRight, Align::Right}};
        list.push_back(header);
    }
    for (std::size_t i = 0; i < view.best.size(); ++i) {
        const ScoreEntry& e = view.best[i];
        const bool marked = view.marked == i;
        ScreenRow row;
        row.lit = marked;
        row.cells = {{std::to_string(i + 1), kRankEnd, Align::Right},
                     {marked && (view.naming || view.namePending) ? view.name : e.name, kName},
                     {std::to_string(e.score), kScoreEnd, Align::Right},
                     {e.lines >= 0 ? std::to_string(e.lines) : "", kRight, Align::Right}};
        list.push_back(std::move(row));
    }
    parts.push_back(std::move(list));
    if (!view.naming && !view.namePending) {
        parts.push_back({centredRow("Start level " + std::to_string(view.startLevel) + "   Enter to play")});
    }

    std::size_t used = 0;
    for (const auto& part : parts) used += part.size();
    std::vector<bool> gapAfter(parts.size(), false);
    // The summary apart first, then the title, then the rest in order.
    std::vector<std::size_t> order = {1, 0};
    for (std::size_t i = 2; i + 1 < parts.size(); ++i) order.push_back(i);
    for (std::size_t i : order) {
        if (used >= kMostScreenRows) break;
        gapAfter[i] = true;
        ++used;
    }
    std::vector<ScreenRow> rows;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        rows.insert(rows.end(), parts[i].begin(), parts[i].end());
        if (gapAfter[i]) rows.push_back(ScreenRow{});
    }
    return rows;
}

std::vector<std::string> gameOverRows(const GameOverView& view) {
    std::vector<std::string> texts;
    for (const ScreenRow& r : gameOverScreen(view)) texts.push_back(r.text());
    return texts;
}

void drawGameOver(scene::ThemeScreen& screen, const GameOverView& view) { drawScreenRows(screen, gameOverScreen(view)); }

}  // namespace vnk::game
