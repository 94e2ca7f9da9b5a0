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
// The maker's studio.
const gui::DialogTemplate& whichSoundTemplate();  // "WHICHSOUND"
const gui::DialogTemplate& listenTemplate();      // "LISTEN"
// The rows of Listen and the choices of WHICHSOUND: the music, then the five
// sounds in the Sound menu's order.
struct MediaRow {
    int command;       // its Media command
    const char* name;  // as the menu names it
    const char* label; // Listen's label, with its mnemonic
};
inline constexpr int kMediaRowCount = 6;
extern const MediaRow kMediaRows[kMediaRowCount];

}  // namespace vnk::mendrit
