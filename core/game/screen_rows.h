#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vnk::scene {
struct ThemeScreen;
}

namespace vnk::game {

// Text across the whole screen over the darkened game, for the pages the game
// shows at rest (the scores at game over, the Controls page): one line a row,
// each row's cells at their own places.
struct ScreenCell {
    enum class Align { Left, Right, Centre };
    std::string text;
    int x = 0;  // the left edge, the right edge when right-aligned; unused when centred
    Align align = Align::Left;
    bool lit = false;     // lit from behind: the place a key goes to
    bool cursor = false;  // a bar after the text, where typing goes
};

struct ScreenRow {
    std::vector<ScreenCell> cells;
    bool lit = false;  // the whole row lit from behind: the new entry
    // The cells' texts in order, one blank between, for tests.
    std::string text() const;
};

inline constexpr int kScreenRowHeight = 12;
inline constexpr std::size_t kMostScreenRows = 240 / kScreenRowHeight;
// One character's advance in the font.
inline constexpr int kScreenAdvance = 10;

ScreenRow centredRow(std::string text);

// Darkens the whole frame, then draws the rows centred from top to bottom
// (as many as fit) in the theme's font.
void drawScreenRows(scene::ThemeScreen& screen, const std::vector<ScreenRow>& rows);

}  // namespace vnk::game
