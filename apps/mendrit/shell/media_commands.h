#pragma once

#include <string>

namespace vnk::mendrit {

class EditorShell;

// The nine Graphics and Media commands (105 to 113): pick a file, offer to
// copy it into the theme's folder when it lies elsewhere, mark the theme
// changed, hand its bare name to the theme, compose the preview. A file the
// theme refuses still leaves the theme marked changed. A picture read is
// followed on disk from then on.
void chooseMedia(EditorShell& shell, int commandId);
// The same once the file is known (its folder current): a dropped file.
void takeMediaFile(EditorShell& shell, int commandId, const std::string& fullPath);

}  // namespace vnk::mendrit
