#pragma once

#include "core/game/game_session.h"
#include "core/game/high_scores.h"
#include "core/game/screen_rows.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vnk::scene {
struct ThemeScreen;
}

namespace vnk::game {

// What the game-over screen shows across the darkened screen: the game's
// summary, then the theme's best scores in columns (rank, name, score,
// lines), the new entry lit.
struct GameOverView {
    std::vector<ScoreEntry> best;        // the theme's list, best first
    std::optional<std::size_t> marked;   // the entry of the game just ended
    bool notSaved = false;               // the scores file was left as it was
    bool naming = false;                 // the name of the marked entry is being typed
    bool namePending = false;            // the name box opens in a moment
    std::string name;                    // as typed so far
    std::int64_t score = 0;              // the game just ended
    int startLevel = 1;                  // the next game's
    GameSummary summary;
};

// The rows, top to bottom.
std::vector<ScreenRow> gameOverScreen(const GameOverView& view);
// Each row's text, for tests.
std::vector<std::string> gameOverRows(const GameOverView& view);
// Drawn after the composition, in the theme's font.
void drawGameOver(scene::ThemeScreen& screen, const GameOverView& view);

}  // namespace vnk::game
