#pragma once

namespace vnk::mendrit {

struct EditorObjects;

// SETVOLUME, modal over the main window:
// both starting volumes, changed on OK.
void runStartingVolumeDialog(EditorObjects& objects);

}  // namespace vnk::mendrit
