/*
 * Holds the one process-wide picture codec pointer that a program sets and the core reads.
 */
#include "core/raster/picture_codec.h"

namespace vnk::raster {

namespace {
PictureCodec* g_codec = nullptr;
}

PictureCodec* pictureCodec() { return g_codec; }

void setPictureCodec(PictureCodec* codec) { g_codec = codec; }

}  // namespace vnk::raster
