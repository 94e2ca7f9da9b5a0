#include "core/raster/raw_image.h"

#include "core/raster/frame_buffer.h"
#include "platform/gui/error_box.h"
#include "platform/system/file_io.h"

#include <memory>

namespace vnk::editor {

namespace {

constexpr std::size_t kFramePixels = static_cast<std::size_t>(FrameBuffer::kWidth) * FrameBuffer::kHeight;

bool showCannotOpen(const std::string& path) {
    platform::showErrorFormat("Error: Cannot open file %s", path.c_str());
    return false;
}

bool showInvalidSize() {
    platform::showError("Error: Invalid file size");
    return false;
}

}  // namespace

// Written for the vectoriser: wider vector units where the processor has them.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
void pixelsFromRgb(const unsigned char* __restrict rgb, Pixel16* __restrict out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = pixelFromRgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
}

bool readRawImage(Pixel16* destination, const std::string& path, std::size_t pixelCount) {
    const std::size_t expected = pixelCount * 3;
    // Left uncleared: the read fills what is used, and clearing a background's
    // worth of bytes each time would cost a good part of the read.
    const std::unique_ptr<unsigned char[]> bytes(new unsigned char[expected]);
    const platform::FileRead file = platform::readFileInto(path, bytes.get(), expected);
    if (!file.ok()) return showCannotOpen(path);
    if (file.longer || file.size != expected) return showInvalidSize();

    // Nothing can fail from here on, so the caller's picture changes only now.
    pixelsFromRgb(bytes.get(), destination, pixelCount);
    return true;
}

bool writeRawFrame(const Pixel16* pixels, const std::string& path) {
    std::string bytes(kFramePixels * 3, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < kFramePixels; ++i, out += 3) rgbFromPixel(pixels[i], out);
    return platform::replaceFile(path, bytes);
}

}  // namespace vnk::editor
