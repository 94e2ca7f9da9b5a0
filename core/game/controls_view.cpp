/*
 * Turns a ControlsPage into screen rows: a title and a blank row, a window of the page's entries,
 * and the page's message centred at the bottom.
 */
#include "core/game/controls_view.h"

#include <algorithm>

namespace vnk::game {

namespace {

constexpr int kLabel = 6;
constexpr int kKeyColumns[] = {140, 232};
// Key labels and timings are cut to eight characters so they fit between their columns.
constexpr std::size_t kKeyChars = 8;
// The title and the message take a line each, with a gap under the title.
constexpr std::size_t kListed = kMostScreenRows - 3;

}  // namespace

std::vector<ScreenRow> controlsScreen(const ControlsPage& page) {
    const std::vector<ControlsPage::Entry> entries = page.entries();
    std::vector<ScreenRow> rows = {centredRow("CONTROLS"), ScreenRow{}};
    const std::size_t selected = page.selected();
    // The window starts half a screen above the chosen entry, but never so late that it ends
    // before the last entry. With 20 entries and room for 10, choosing entry 17 gives min(12, 10)
    // = 10. When there are fewer entries than room, it starts at 0.
    const std::size_t first =
        std::min(selected > kListed / 2 ? selected - kListed / 2 : 0, entries.size() - std::min(entries.size(), kListed));
    for (std::size_t i = first; i < std::min(entries.size(), first + kListed); ++i) {
        const ControlsPage::Entry& e = entries[i];
        ScreenRow row;
        row.lit = i == selected;
        row.cells.push_back({e.label, kLabel});
        for (std::size_t k = 0; k < e.values.size(); ++k) {
            ScreenCell cell{e.values[k].substr(0, kKeyChars), kKeyColumns[k]};
            // Action rows light the slot where a new key goes, other rows light their single
            // value, and the Defaults row lights no value.
            const bool place = e.line == ControlsPage::Line::Action ? k == page.slot() : k == 0;
            cell.lit = i == selected && place && e.line != ControlsPage::Line::Defaults;
            row.cells.push_back(std::move(cell));
        }
        rows.push_back(std::move(row));
    }
    rows.push_back(centredRow(page.message()));
    return rows;
}

void drawControlsPage(scene::ThemeScreen& screen, const ControlsPage& page) {
    drawScreenRows(screen, controlsScreen(page));
}

}  // namespace vnk::game
