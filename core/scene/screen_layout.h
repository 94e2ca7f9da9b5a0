#pragma once

namespace vnk::scene::screen_layout {

// Where everything stands on the 320 x 240 screen, for the preview and the game alike.
struct Area {
    int x, y, w, h;
    bool operator==(const Area&) const = default;
};

// The playing field, then the panels, all cut from the game-window picture's top-left.
inline constexpr Area kField = {110, 20, 100, 200};
inline constexpr Area kWindowAreas[] = {
    kField,
    {229, 178, 70, 41},  // "Lines" and "Level"
    {229, 126, 70, 42},  // "Next"
    {8, 150, 82, 30},    // "Score"
    {8, 190, 82, 30},    // "Time"
    {229, 20, 70, 96},   // game information
};
// The game-information picture's place (over the last panel).
inline constexpr int kInfoPanelX = 229;
inline constexpr int kInfoPanelY = 20;
// The part of the "Next" panel under its label, where the next piece is centred.
inline constexpr Area kNextBox = {229, 138, 70, 28};
// The game's Hold panel, left of the field above "Score", when players hold
// pieces; its piece is centred in the box under the label.
inline constexpr Area kHoldPanel = {8, 104, 82, 42};
inline constexpr Area kHoldBox = {8, 116, 82, 28};
// The game-information picture's logo, the rows above its keys.
inline constexpr int kInfoLogoHeight = 22;

}  // namespace vnk::scene::screen_layout
