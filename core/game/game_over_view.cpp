#include "core/game/game_over_view.h"

#include "core/game/game_scene.h"
#include "core/game/player_name.h"
#include "core/raster/font_layout.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace vnk::game {

namespace {

using raster::Pixel16;
namespace layout = raster::font_layout;

constexpr int kFieldWidth = scene::screen_layout::kField.w;
constexpr int kFieldHeight = scene::screen_layout::kField.h;
constexpr int kAdvance = layout::kGlyphWidth + 1;
constexpr int kLineHeight = layout::kGlyphHeight + 2;
constexpr int kMarkLevel = 72;   // the new entry lit from behind
constexpr int kGap = 3;          // between a name and its score
constexpr std::size_t kMostRows = (kFieldHeight - 4) / kLineHeight;

int textWidth(std::string_view text) { return static_cast<int>(text.size()) * kAdvance - 1; }

// A row: centred text, or a list entry laid out to the field's width.
struct Row {
    Row(std::string t = {}) : text(std::move(t)) {}
    std::string text;
    bool entry = false;
    std::string rank, name, score;
    bool marked = false;
    bool cursor = false;  // a name being typed, left-aligned, with a cursor
};

// Words on lines no wider than the field.
void addWrapped(std::vector<Row>& rows, std::string_view text) {
    const std::size_t perLine = static_cast<std::size_t>((kFieldWidth + 1) / kAdvance);
    std::string line;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (!line.empty() && line.size() + 1 + word.size() > perLine) {
            rows.push_back({line});
            line.clear();
        }
        line += line.empty() ? std::string(word) : " " + std::string(word);
    }
    if (!line.empty()) rows.push_back({line});
}

std::vector<Row> rowsOf(const GameOverView& view) {
    std::vector<Row> rows;
    rows.push_back({"GAME OVER"});
    rows.push_back({""});
    if (view.naming) {
        rows.push_back({"Your name:"});
        Row typed;
        typed.text = view.name;
        typed.cursor = true;
        rows.push_back(typed);
        rows.push_back({""});
    }
    for (std::size_t i = 0; i < view.best.size(); ++i) {
        const bool marked = view.marked == i;
        if (view.naming && !marked) continue;  // the new entry alone while its name is typed
        Row r;
        r.entry = true;
        r.rank = std::to_string(i + 1);
        r.name = marked && view.naming ? std::string() : view.best[i].name;
        r.score = std::to_string(view.best[i].score);
        r.marked = marked;
        r.text = r.rank + " " + r.name + " " + r.score;
        rows.push_back(r);
    }
    if (view.notSaved) addWrapped(rows, "Scores not saved");
    if (!view.naming) {
        rows.push_back({""});
        rows.push_back({"Level " + std::to_string(view.startLevel)});
    }
    // Where the field is too short, the gaps give way, the last first.
    for (std::size_t i = rows.size(); i-- > 0 && rows.size() > kMostRows;) {
        if (rows[i].text.empty() && !rows[i].entry && !rows[i].cursor) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return rows;
}

}  // namespace

std::vector<std::string> gameOverRows(const GameOverView& view) {
    std::vector<std::string> texts;
    for (const Row& r : rowsOf(view)) texts.push_back(r.text);
    return texts;
}

void drawGameOver(scene::ThemeScreen& screen, const GameOverView& view) {
    std::vector<Row> rows = rowsOf(view);
    if (rows.size() > kMostRows) rows.resize(kMostRows);
    static const std::vector<Pixel16> white(static_cast<std::size_t>(kFieldWidth * kLineHeight), 0xFFFF);
    raster::BitmapFont& font = screen.font;
    const int right = kFieldX + kFieldWidth;  // one past the field's last column
    int y = scene::drawFieldBand(screen.frame, static_cast<int>(rows.size())).firstLineY;
    for (const Row& r : rows) {
        if (r.marked) {
            screen.frame.blendRect(white.data(), 0, 0, kFieldX, y - 1, kFieldWidth, kLineHeight, kMarkLevel,
                                   kFieldWidth);
        }
        if (r.entry) {
            // The rank right-aligned in two cells, the score against the right edge.
            font.drawText(r.rank.c_str(), kFieldX + 2 * kAdvance - 1 - textWidth(r.rank), y);
            const int scoreX = right - textWidth(r.score);
            font.drawText(r.score.c_str(), scoreX, y);
            const int nameX = kFieldX + 2 * kAdvance;
            const int room = std::max(0, (scoreX - kGap - nameX + 1) / kAdvance);
            const std::string shown = r.name.substr(0, std::min<std::size_t>(r.name.size(), static_cast<std::size_t>(room)));
            font.drawText(shown.c_str(), nameX, y);
        } else if (r.cursor) {
            font.drawText(r.text.c_str(), kFieldX, y);
            // A bar under the next character's place.
            if (r.text.size() < kMaxNameLength) {
                const int x = kFieldX + static_cast<int>(r.text.size()) * kAdvance;
                const std::vector<Pixel16> bar(static_cast<std::size_t>(layout::kGlyphWidth - 2), font.color());
                screen.frame.copyRect(bar.data(), 0, 0, x, y + layout::kGlyphHeight - 2, layout::kGlyphWidth - 2, 1,
                                      layout::kGlyphWidth - 2);
            }
        } else if (!r.text.empty()) {
            const int width = textWidth(r.text);
            font.drawText(r.text.c_str(), kFieldX + std::max(0, (kFieldWidth - width) / 2), y);
        }
        y += kLineHeight;
    }
}

}  // namespace vnk::game
