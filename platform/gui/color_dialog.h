#pragma once

#include "core/raster/picture.h"
#include "platform/gui/window.h"

#include <optional>

namespace vnk::platform {

// The desktop's modal colour dialog at `initial`: the colour the user
// accepted, or nothing when cancelled (or when there is no desktop).
std::optional<Rgb32> chooseColor(Window* owner, Rgb32 initial);

}  // namespace vnk::platform
