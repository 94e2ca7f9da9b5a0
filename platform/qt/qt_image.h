#pragma once

#include "core/raster/picture.h"
#include "platform/image_io/qt_surface_image.h"

#include <QIcon>

#include <string_view>

namespace vnk::qt {

// A registered picture as an icon; a null icon when the name is unknown.
QIcon iconFor(std::string_view imageName);

}  // namespace vnk::qt
