#pragma once

#include "core/raster/picture.h"

#include <string>
#include <string_view>

namespace vnk::gui {

// Program pictures (icons, banners) by resource name or number ("LARGEICON", "128").
// Programs register them at start-up from data compiled into them.
void registerImage(std::string name, raster::Surface image);
const raster::Surface* findImage(std::string_view name);

}  // namespace vnk::gui
