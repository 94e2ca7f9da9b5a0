/*
 * Gives the editor a fixed sample screen of pieces and figures, shared by every caller.
 */
#include "core/scene/preview_scene.h"

namespace vnk::scene {

const PreviewScene& sampleScene() {
    // Built once, on the first call, by a static initialiser; every later call returns the same
    // object.
    static const PreviewScene scene = [] {
        PreviewScene s;
        s.pieces = {
            {0, 120, 120}, {1, 160, 90}, {2, 150, 140}, {3, 120, 60},
            {4, 170, 190}, {5, 120, 170}, {6, 150, 20}, {3, 249, 132},
        };
        s.lines = 21;
        s.level = 2;
        s.score = 36500;
        s.time = "00:01:34";
        return s;
    }();
    return scene;
}

}  // namespace vnk::scene
