#pragma once

namespace vnk::mendrit {

struct EditorObjects;

// SELECTTLEVEL, modal over the main window:
// applies transparency levels until Ok.
void runTransparencyDialog(EditorObjects& objects);

}  // namespace vnk::mendrit
