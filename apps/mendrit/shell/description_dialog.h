#pragma once

namespace vnk::mendrit {

struct EditorObjects;

// DESCRIPTION, modal over the main window:
// the theme's description, changed on OK.
void runDescriptionDialog(EditorObjects& objects);

}  // namespace vnk::mendrit
