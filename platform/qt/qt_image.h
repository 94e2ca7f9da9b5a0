#pragma once

#include "platform/image.h"

#include <QIcon>
#include <QImage>

#include <string_view>

namespace vnk::platform::qt {

// A deep copy of a surface: 0xFFRRGGBB is QImage's RGB32 layout.
QImage toQImage(const Surface& surface);

// A registered picture as an icon; a null icon when the name is unknown.
QIcon iconFor(std::string_view imageName);

}  // namespace vnk::platform::qt
