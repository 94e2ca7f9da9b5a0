#include "core/raster/raw_image.h"

#include "base/file_io.h"
#include "core/raster/frame_buffer.h"

#include <memory>

namespace vnk::raster {

namespace {

constexpr std::size_t kFramePixels = static_cast<std::size_t>(FrameBuffer::kWidth) * FrameBuffer::kHeight;

// The one read of a .raw file: exactly `expected` bytes into `bytes`, or what was wrong.
base::FileRead readRawFile(const std::string& path, unsigned char* bytes, std::size_t expected) {
    return base::readFileInto(path, bytes, expected);
}

bool wrongSize(const base::FileRead& file, std::size_t expected) { return file.longer || file.size != expected; }

}  // namespace

// Written for the vectoriser: wider vector units where the processor has them.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
void pixelsFromRgb(const unsigned char* __restrict rgb, Pixel16* __restrict out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = pixelFromRgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
}

base::Status readRawImage(Pixel16* destination, const std::string& path, std::size_t pixelCount) {
    const std::size_t expected = pixelCount * 3;
    // Left uncleared: the read fills what is used, and clearing a background's
    // worth of bytes each time would cost a good part of the read.
    const std::unique_ptr<unsigned char[]> bytes(new unsigned char[expected]);
    const base::FileRead file = readRawFile(path, bytes.get(), expected);
    if (!file.ok()) return base::Status::failure("Error: Cannot open file " + path);
    if (wrongSize(file, expected)) return base::Status::failure("Error: Invalid file size");

    // Nothing can fail from here on, so the caller's picture changes only now.
    pixelsFromRgb(bytes.get(), destination, pixelCount);
    return {};
}

std::optional<std::vector<unsigned char>> readRawPictureQuietly(const std::string& path, std::size_t pixelCount,
                                                                std::string& error) {
    const std::size_t wanted = pixelCount * 3;
    std::vector<unsigned char> bytes(wanted);
    const base::FileRead file = readRawFile(path, bytes.data(), wanted);
    switch (file.status) {
    case base::ReadStatus::Ok: break;
    case base::ReadStatus::Missing: error = "cannot open " + path + ": no such file"; return std::nullopt;
    case base::ReadStatus::NotAFile:
    case base::ReadStatus::CannotOpen: error = "cannot open " + path; return std::nullopt;
    case base::ReadStatus::ReadFailed: error = "cannot read " + path; return std::nullopt;
    }
    if (wrongSize(file, wanted)) {
        error = path + " is not a picture of " + std::to_string(pixelCount) + " pixels (" + std::to_string(wanted) +
                " bytes expected" + (file.longer ? ", the file is longer)" : ", found " + std::to_string(file.size) + ")");
        return std::nullopt;
    }
    return bytes;
}

std::string rawBytesOf(const raster::Picture& picture) {
    std::string bytes(picture.pixels.size() * 3, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    for (const raster::Rgb32 c : picture.pixels) {
        *out++ = static_cast<unsigned char>(raster::redOf(c));
        *out++ = static_cast<unsigned char>(raster::greenOf(c));
        *out++ = static_cast<unsigned char>(raster::blueOf(c));
    }
    return bytes;
}

bool writeRawPicture(const raster::Picture& picture, const std::string& path) {
    return base::replaceFile(path, rawBytesOf(picture));
}

bool writeRawFrame(const Pixel16* pixels, const std::string& path) {
    std::string bytes(kFramePixels * 3, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < kFramePixels; ++i, out += 3) rgbFromPixel(pixels[i], out);
    return base::replaceFile(path, bytes);
}

}  // namespace vnk::raster
