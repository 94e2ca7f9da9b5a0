#pragma once

#include "platform/gui/dialog_template.h"

namespace vnk::editor {

// The editor's dialog templates, by resource name.
const platform::DialogTemplate& newThemeTemplate();       // "NEWTHEME"
const platform::DialogTemplate& transparencyTemplate();   // "SELECTTLEVEL"
const platform::DialogTemplate& fontOptionsTemplate();    // "FONTOPTIONS"
const platform::DialogTemplate& descriptionTemplate();    // "DESCRIPTION"
const platform::DialogTemplate& startingVolumeTemplate(); // "SETVOLUME"
// The makers' tools.
const platform::DialogTemplate& importPictureTemplate();  // "IMPORTPICTURE"

}  // namespace vnk::editor
