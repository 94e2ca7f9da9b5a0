#pragma once

#include "platform/gui/dialog_template.h"

namespace vnk::mendrit {

// The editor's dialog templates, by resource name.
const gui::DialogTemplate& newThemeTemplate();        // "NEWTHEME"
const gui::DialogTemplate& transparencyTemplate();    // "SELECTTLEVEL"
const gui::DialogTemplate& fontOptionsTemplate();     // "FONTOPTIONS"
const gui::DialogTemplate& descriptionTemplate();     // "DESCRIPTION"
const gui::DialogTemplate& startingVolumeTemplate();  // "SETVOLUME"
// The makers' tools.
const gui::DialogTemplate& importPictureTemplate();  // "IMPORTPICTURE"

}  // namespace vnk::mendrit
