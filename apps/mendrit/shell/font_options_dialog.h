#pragma once

namespace vnk::mendrit {

struct EditorObjects;

// FONTOPTIONS, modal over the main window:
// applies font and shadow colours and the shadow choice at once.
void runFontOptionsDialog(EditorObjects& objects);

}  // namespace vnk::mendrit
