#pragma once

#include "tools/assetgen/picture.h"

#include <string>

namespace vnk::assetgen {

// Reads the XPM subset our source art uses: colours given as "c #RRGGBB" or
// "c None", any number of characters a pixel. Throws std::runtime_error with
// the reason when the text is not such a picture.
Picture parseXpm(const std::string& text);
// One colour in that notation: "#RRGGBB" opaque, "None" see-through.
Argb parseXpmColour(const std::string& value);
Picture readXpmFile(const std::string& path);

}  // namespace vnk::assetgen
