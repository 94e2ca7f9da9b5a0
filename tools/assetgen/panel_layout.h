#pragma once

#include "tools/assetgen/glyph_art.h"
#include "tools/assetgen/picture.h"

#include <string>

namespace vnk::assetgen {

// Composes a picture from a layout file, one directive a line ("//" comments):
//
//     size W H                          first; the picture starts black
//     fill X Y W H #RRGGBB
//     image FILE X Y [SCALE]            an XPM beside the layout file
//     text X Y #INK #SHADOW|- TEXT...   in the font art, the game's way
//
// Throws std::runtime_error naming the line of a fault.
Picture composePanel(const std::string& layoutPath, const GlyphArt& font);

}  // namespace vnk::assetgen
