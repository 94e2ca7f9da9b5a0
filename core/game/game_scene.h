#pragma once

#include "core/game/controls.h"
#include "core/scene/preview_scene.h"
#include "core/scene/screen_layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vnk::game {

class GameSession;

// The playing field's top-left pixel in the frame; a cell is 10 x 10 pixels.
inline constexpr int kFieldX = scene::screen_layout::kField.x;
inline constexpr int kFieldY = scene::screen_layout::kField.y;

// Play time as hours:minutes:seconds, "00:01:34", stopping at "99:59:59".
std::string formatPlayTime(std::int64_t ms);

// The information panel lists the keys in use, a few actions a page, the
// pages turning every kInfoPageMs.
inline constexpr int kInfoPageMs = 3000;
std::vector<std::string> infoPanelLines(const Controls& controls, std::int64_t clockMs);
// Which page shows at `clockMs`, so a front end at rest knows when to draw anew.
int infoPanelPage(const Controls& controls, std::int64_t clockMs);

// The live scene: the field's blocks (rows being cleared lit now and then),
// the ghost (when shown) and the falling piece, the next piece centred in the
// "Next" box and the one put aside in "Hold" (when players hold), the
// figures, the keys in use on the information panel, and over the field
// "PAUSED", a volume just changed, or the starting level before the first
// game. The game-over screen and the Controls page are drawn over it
// (drawGameOver, drawControlsPage).
scene::PreviewScene gameScene(const GameSession& session);

}  // namespace vnk::game
