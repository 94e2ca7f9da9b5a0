#pragma once

#include "core/scene/preview_scene.h"
#include "core/scene/screen_layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vnk::kludro {

class GameSession;

// The playing field's top-left pixel in the frame; a cell is 10 x 10 pixels.
inline constexpr int kFieldX = editor::screen_layout::kField.x;
inline constexpr int kFieldY = editor::screen_layout::kField.y;

// Play time as hours:minutes:seconds, "00:01:34".
std::string formatPlayTime(std::int64_t ms);

// The live scene: the field's blocks, the ghost (when shown) and the falling
// piece, the next piece centred in the "Next" box, the figures, and over the
// field "PAUSED", or "GAME OVER" with the theme's best scores.
editor::PreviewScene gameScene(const GameSession& session, const std::vector<int>& bestScores);

}  // namespace vnk::kludro
