#pragma once

#include "platform/image.h"

#include <string>

namespace vnk::themekit {

// Writes a surface in its screen colours as a PNG; false when it cannot.
bool writePng(const platform::Surface& surface, const std::string& path);

}  // namespace vnk::themekit
