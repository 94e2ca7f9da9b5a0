#pragma once

#include <string>
#include <vector>

namespace vnk::mendrit {

class EditorShell;

// Files dropped on the main window. A picture the codec reads goes to Import
// Picture; a .raw of a kind's exact size is taken as if chosen from the
// Graphics menu; a theme file opens as Theme > Open does; a music module
// becomes the music. Pictures and music need a theme, as their commands do.
// Anything else, or more than one file, brings one message saying what can be
// dropped.
void dropFiles(EditorShell& shell, const std::vector<std::string>& paths);

}  // namespace vnk::mendrit
