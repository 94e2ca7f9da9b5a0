#pragma once

#include "core/raster/picture.h"
#include "platform/gui/window.h"

#include <optional>

namespace vnk::gui {

// The desktop's modal colour dialog at `initial`: the colour the user
// accepted, or nothing when cancelled (or when there is no desktop).
std::optional<raster::Rgb32> chooseColor(Window* owner, raster::Rgb32 initial);

}  // namespace vnk::gui
