/*
 * Asks the installed backend's colour dialog; nothing when the user cancels.
 */
#include "platform/gui/color_dialog.h"

#include "platform/gui/backend.h"

namespace vnk::gui {

std::optional<raster::Rgb32> chooseColor(Window* owner, raster::Rgb32 initial) {
    return backend().askColor(owner, initial);
}

}  // namespace vnk::gui
