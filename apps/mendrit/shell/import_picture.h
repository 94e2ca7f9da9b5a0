#pragma once

#include <string>

namespace vnk::mendrit {

class EditorShell;

// Import Picture: a picture of a paint program (any format the picture codec
// reads) is chosen, the dialog IMPORTPICTURE says what it becomes and shows the
// size needed beside the size found (Import, Scale, Crop or Cancel); the .raw
// picture is written into the theme's folder under the picture's name (asking
// before replacing a file), then handed to the theme as a chosen picture is.
void importPictureCommand(EditorShell& shell);
// The same for a picture already known by its full path (a dropped file).
void importPictureFile(EditorShell& shell, const std::string& fullPath);

}  // namespace vnk::mendrit
