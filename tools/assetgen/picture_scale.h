#pragma once

#include "tools/assetgen/picture.h"

namespace vnk::assetgen {

// `source` at width x height by area: each new pixel is the mean of the source
// area it covers, weighted by alpha, so a whole-number enlargement gives crisp
// squares and see-through pixels lend no colour to their neighbours.
// Throws std::invalid_argument for an empty source or a size outside 1..kMaxPictureSide.
Picture scaledPicture(const Picture& source, int width, int height);

}  // namespace vnk::assetgen
