#pragma once

#include <string>

namespace vnk::mendrit {

class EditorShell;

// Import Picture: a picture of a paint program (any format the picture codec
// reads) is chosen, the dialog IMPORTPICTURE asks what it becomes (the kind
// whose proportions are nearest first) and how it is made to fit (Fit with
// bars of a colour chosen, Fill, Stretch or Crop), showing the picture as it
// will come in; the .raw picture is written into the theme's folder under the
// picture's name (asking before replacing a file), then handed to the theme as
// a chosen picture is.
void importPictureCommand(EditorShell& shell);
// The same for a picture already known by its full path (a dropped file).
void importPictureFile(EditorShell& shell, const std::string& fullPath);

}  // namespace vnk::mendrit
