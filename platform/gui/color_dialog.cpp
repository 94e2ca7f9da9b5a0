#include "platform/gui/color_dialog.h"

#include "platform/gui/backend.h"

namespace vnk::platform {

std::optional<Rgb32> chooseColor(Window* owner, Rgb32 initial) { return backend().askColor(owner, initial); }

}  // namespace vnk::platform
