#pragma once

#include "tools/assetgen/picture.h"

#include <string>

namespace vnk::assetgen {

// The picture as a PNG with its alpha (8-bit RGBA), the same bytes for the
// same picture on every build. Throws std::runtime_error on failure.
std::string encodePng(const Picture& picture);
void writePng(const Picture& picture, const std::string& path);

}  // namespace vnk::assetgen
