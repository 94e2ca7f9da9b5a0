#pragma once

#include "core/raster/picture_codec.h"

#include <optional>
#include <string>
#include <vector>

namespace vnk::package {

// The preview of a saved theme as `themekit render` draws it, as PNG bytes
// through `codec`: the theme file is opened as the editor's Open does, with
// the font and the information panel from `gameFolder`. Nothing when the
// theme cannot be read or the PNG made; `problems` gets what went wrong.
std::optional<std::string> themePreviewPng(raster::PictureCodec& codec, const std::string& themeFolder,
                                           const std::string& gameFolder, std::vector<std::string>& problems);

}  // namespace vnk::package
