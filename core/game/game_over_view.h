#pragma once

#include "core/game/high_scores.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vnk::scene {
struct ThemeScreen;
}

namespace vnk::game {

// What the game-over screen shows over the field.
struct GameOverView {
    std::vector<ScoreEntry> best;        // the theme's list, best first
    std::optional<std::size_t> marked;   // the entry of the game just ended
    bool notSaved = false;               // the scores file was left as it was
    bool naming = false;                 // the name of the marked entry is being typed
    std::string name;                    // as typed so far
    std::int64_t score = 0;              // the game just ended
    int startLevel = 1;                  // the next game's
};

// The field is ten glyphs wide: a list line is the rank on the left, the
// score on the right edge and as much of the name as fits between them.
// Drawn on a darkened band in the theme's font, after the composition.
void drawGameOver(scene::ThemeScreen& screen, const GameOverView& view);

// The rows drawGameOver writes, one text a row ("" a gap), for tests and
// for the band's height.
std::vector<std::string> gameOverRows(const GameOverView& view);

}  // namespace vnk::game
