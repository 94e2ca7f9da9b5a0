#pragma once

#include "core/game/controls_page.h"
#include "core/game/screen_rows.h"

#include <vector>

namespace vnk::scene {
struct ThemeScreen;
}

namespace vnk::game {

// The Controls page across the darkened screen: each action with its two
// keys, the timings, the hold switch; the chosen line lit, the place a key
// goes to lit brighter; what the keys do (or why a key was refused) below.
// As many lines as fit, scrolled to keep the chosen one in sight.
std::vector<ScreenRow> controlsScreen(const ControlsPage& page);
void drawControlsPage(scene::ThemeScreen& screen, const ControlsPage& page);

}  // namespace vnk::game
