#pragma once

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

// The live scene: the field's blocks, the ghost (when shown) and the falling
// piece, the next piece centred in the "Next" box, the figures, and over the
// field "PAUSED", or the starting level before the first game. The game-over
// screen is drawn over it (drawGameOver).
scene::PreviewScene gameScene(const GameSession& session);

}  // namespace vnk::game
