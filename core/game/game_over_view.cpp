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

std::string hundredths(std::int64_t value) {
    const std::string cents = std::to_string(value % 100);
    return std::to_string(value / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
}

}  // namespace

std::vector<ScreenRow> gameOverScreen(const GameOverView& view) {
    std::vector<ScreenRow> top, list, bottom;
    top.push_back(centredRow("GAME OVER"));
    const GameSummary& s = view.summary;
    const auto n = [](std::int64_t v) { return std::to_string(v); };
    top.push_back(pairRow("Pieces", n(s.pieces), "Time", formatPlayTime(s.playMs)));
    top.push_back(pairRow("Per second", hundredths(s.piecesPerSecondHundredths()), "Lines", n(s.lines())));
    top.push_back(pairRow("Singles", n(s.linesAtOnce[0]), "Doubles", n(s.linesAtOnce[1])));
    top.push_back(pairRow("Triples", n(s.linesAtOnce[2]), "Kludros", n(s.linesAtOnce[3])));

    if (view.notSaved) list.push_back(centredRow("Scores not saved"));
    if (view.naming) {
        ScreenRow box;
        box.cells = {{"Your name", kLeft}, {view.name, kTyped}};
        box.cells[1].lit = true;
        box.cells[1].cursor = view.name.size() < kMaxNameLength;
        list.push_back(box);
        list.push_back(centredRow("Enter to keep"));
    }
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
    if (!view.naming && !view.namePending) {
        bottom.push_back(centredRow("Start level " + std::to_string(view.startLevel) + "   Enter to play"));
    }

    // Gaps between the parts where the screen has room.
    std::vector<ScreenRow> rows = std::move(top);
    const std::size_t used = rows.size() + list.size() + bottom.size();
    const std::size_t gaps = std::min<std::size_t>(kMostScreenRows - std::min(kMostScreenRows, used), 2);
    if (gaps > 0) rows.insert(rows.begin() + 1, ScreenRow{});
    if (gaps > 1) rows.push_back(ScreenRow{});
    rows.insert(rows.end(), list.begin(), list.end());
    rows.insert(rows.end(), bottom.begin(), bottom.end());
    return rows;
}

std::vector<std::string> gameOverRows(const GameOverView& view) {
    std::vector<std::string> texts;
    for (const ScreenRow& r : gameOverScreen(view)) texts.push_back(r.text());
    return texts;
}

void drawGameOver(scene::ThemeScreen& screen, const GameOverView& view) { drawScreenRows(screen, gameOverScreen(view)); }

}  // namespace vnk::game
