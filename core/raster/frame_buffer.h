#pragma once

#include "core/raster/picture.h"
#include "core/raster/pixel16.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vnk::raster {

// The one 320 x 240 picture the preview is composed in, and its off-screen
// surface in screen colours. Nothing here clips: callers keep rectangles inside.
class FrameBuffer {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    FrameBuffer();

    // stride 0 means w. Source pixel (sx + col, sy + row) is index (sy + row) * stride + sx + col.
    void copyRect(const Pixel16* source, int sx, int sy, int dx, int dy, int w, int h, int stride);
    void copyRectKeyed(const Pixel16* source, int sx, int sy, int dx, int dy, int w, int h, int stride);
    // Weights L and 256 - L; a level above 255 counts as 255.
    void blendRect(const Pixel16* source, int sx, int sy, int dx, int dy, int w, int h, int level, int stride);
    void clear();

    // Converts the whole frame to screen colours into the surface, which a
    // program then shows as it likes.
    void present();

    // The frame as a .raw file (writeRawFrame); false when it could not be written.
    bool writeToFile(const std::string& path) const;

    // Never reallocated: the font keeps this address. Handing out the pixels
    // to be written counts as a write.
    Pixel16* pixels() {
        noteWrite();
        return pixels_.get();
    }
    const Pixel16* pixels() const { return pixels_.get(); }

    // Moves on with every write to the pixels (the font's included), so a
    // composition can tell that the frame still holds what it drew last.
    std::uint64_t writes() const { return writes_; }
    void noteWrite() { ++writes_; }
    const raster::Surface& surface() const { return surface_; }

private:
    std::unique_ptr<Pixel16[]> pixels_;
    raster::Surface surface_;
    std::uint64_t writes_ = 0;
};

// The screen conversion (differs from the file conversion: see the .cpp).
raster::Rgb32 screenColor(Pixel16 p);

}  // namespace vnk::raster
