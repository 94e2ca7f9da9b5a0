// .raw pictures: any bytes as each picture size the kit reads, through the
// editor's reader and the tools' quiet one. The first byte picks the size and
// whether the rest is stretched to exactly that size, so whole pictures are
// read as well as wrong-sized ones.
#include "core/raster/raw_image.h"
#include "core/raster/raw_image.h"
#include "fuzz/fuzz_support.h"

#include <array>

using namespace vnk;

namespace {

// Background, game window, blocks, font sheet, game-information panel.
constexpr std::array<std::size_t, 5> kPictureSizes = {76800, 20000, 700, 16000, 6720};
constexpr vnk::raster::Pixel16 kUntouched = 0xA5A5;

}  // namespace

std::vector<std::string> vnkFuzzSeeds() {
    std::vector<std::string> seeds;
    for (std::size_t i = 0; i < kPictureSizes.size(); ++i) {
        seeds.push_back(std::string(1, static_cast<char>(i)) + "\x08\x04\x08\xff\xff\xff\x07\x03\x07");
        seeds.push_back(std::string(1, static_cast<char>(i | 0x80)) + "\x10\x20\x30");
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t pixels = kPictureSizes[(data[0] & 0x7F) % kPictureSizes.size()];
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 0x80) && !bytes.empty()) {
        // Repeated to the exact size: a picture the readers take.
        std::string exact;
        exact.reserve(pixels * 3);
        while (exact.size() < pixels * 3) exact += bytes;
        exact.resize(pixels * 3);
        bytes.swap(exact);
    }
    const std::string path = vnk::fuzz::writeScratchFile("picture.raw", bytes);

    std::vector<vnk::raster::Pixel16> picture(pixels, kUntouched);
    const bool read = vnk::raster::readRawImage(picture.data(), path, pixels).ok();
    vnk::fuzz::check(read == (bytes.size() == pixels * 3), "only a file of exactly the picture's size is read");
    if (read) {
        const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
        for (std::size_t i = 0; i < pixels; ++i) {
            vnk::fuzz::check(picture[i] == vnk::raster::pixelFromRgb(in[3 * i], in[3 * i + 1], in[3 * i + 2]),
                             "conversion");
        }
    } else {
        for (vnk::raster::Pixel16 p : picture)
            vnk::fuzz::check(p == kUntouched, "a failed read leaves the picture alone");
    }

    std::string error;
    const auto quiet = vnk::raster::readRawPictureQuietly(path, pixels, error);
    vnk::fuzz::check(quiet.has_value() == read, "both readers agree");
    vnk::fuzz::check(quiet.has_value() == error.empty(), "a failure says why");
    return 0;
}
