#pragma once

namespace vnk::mendrit {

struct EditorObjects;

// View > Full Screen: the frame as it stands, written to EditFiles/temp.raw,
// shown by EditFiles/fullscrn.exe, then deleted. Without an EditFiles folder
// nothing is written and nothing shown. EditFiles stays current afterwards.
void showFullScreen(EditorObjects& objects);

// Theme > Play Game: refuses unsaved changes; otherwise starts kludro.exe
// from the start-up folder with the theme file's path as its one argument
// and reports a game that could not load the theme (exit code 0).
void playGame(EditorObjects& objects);

// Help > Help Topics: EditFiles/edithelp.hlp in the help viewer.
void showHelpTopics(EditorObjects& objects);

}  // namespace vnk::mendrit
