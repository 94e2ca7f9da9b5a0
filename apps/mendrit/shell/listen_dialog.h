#pragma once

namespace vnk::mendrit {

class EditorShell;

// LISTEN, modal over the main window: the theme's music and five sounds with
// their files, each with Play and Stop, at the theme's starting volumes,
// through the game's own player. Each file in the theme's folder is judged
// first, off the window's thread; one the game cannot play shows the
// checker's words in its row and is not played. Music loops until Stop or
// the dialog closes; closing stops everything and gives the device back.
void runListenDialog(EditorShell& shell);

}  // namespace vnk::mendrit
