#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vnk::scene {

// A whole piece at frame position (x, y), drawn with drawPiece.
struct ScenePiece {
    int kind = 0;
    int x = 0;
    int y = 0;
};

// One 10 x 10 block at frame position (x, y); a ghost block is blended
// faintly over what lies under it instead of copied.
struct SceneBlock {
    int kind = 0;
    int x = 0;
    int y = 0;
    bool ghost = false;
    bool operator==(const SceneBlock&) const = default;
};

// What the composition puts on the theme's screen: blocks and pieces (drawn
// only when the theme names a blocks picture), the four figures under their
// labels, and lines of text over the playing field (drawn last, centred).
// The editor shows the sample scene; the game shows its live one.
struct PreviewScene {
    std::vector<SceneBlock> blocks;  // drawn first, in order
    // How many of the first blocks stay where they are from one composition to
    // the next (the game's field): these may be kept with the background.
    std::size_t settledBlocks = 0;
    std::vector<ScenePiece> pieces;  // then these, in order
    int lines = 0;
    int level = 0;
    int score = 0;
    std::string time;
    std::vector<std::string> fieldLines;

    // The game's own, none of them in the editor's sample: the Hold panel
    // left of the field (cut from the game window as the others are; its
    // piece goes with `pieces`), field rows (0 to 19) lit while they clear,
    // and lines of the information panel drawn in place of the picture's
    // key rows (its logo stays).
    bool holdPanel = false;
    std::vector<int> flashRows;
    std::vector<std::string> infoLines;
};

// Seven pieces in the field, one in the "Next" box, and sample figures.
const PreviewScene& sampleScene();

}  // namespace vnk::scene
