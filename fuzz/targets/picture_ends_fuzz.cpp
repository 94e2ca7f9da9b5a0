// The cut-short checks walk whatever bytes a dropped picture holds: sizes,
// directories, strips and runs that a broken or hostile file may claim.
#include "base/file_io.h"
#include "fuzz/fuzz_support.h"
#include "platform/image_io/picture_ends.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace vnk;

namespace {

// Each name is tried on every input, the empty one included, so every format's walk sees the same
// bytes.
constexpr std::string_view kFormats[] = {"",     "jpeg", "gif",  "png", "mng", "bmp", "ico", "cur", "webp",
                                         "tiff", "tga",  "wbmp", "icns", "pbm", "pgm", "ppm", "xbm", "xpm"};

// Writes value as bytes little-endian, lowest first: le(0x1234, 2) gives 0x34 then 0x12, and bytes
// past the eighth come out as zero.
std::string le(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i, value >>= 8) out += static_cast<char>(value & 0xFF);
    return out;
}

}  // namespace

// Small hand-built headers, each followed by a few data bytes, for BMP, ICO, TIFF and TGA, plus
// two netpbm texts, a bare WebP RIFF header and an empty input.
std::vector<std::string> vnkFuzzSeeds() {
    const std::string bmp = "BM" + le(0, 8) + le(54, 4) + le(40, 4) + le(4, 4) + le(2, 4) + le(1, 2) + le(24, 2) +
                            le(0, 24) + std::string(32, '\x7F');
    const std::string ico = le(0, 2) + le(1, 2) + le(1, 2) + le(0, 8) + le(22, 4) + le(22, 4) + std::string(22, 'x');
    const std::string tiff = "II*" + le(0, 1) + le(8, 4) + le(2, 2) + le(273, 2) + le(4, 2) + le(1, 4) + le(38, 4) +
                             le(279, 2) + le(4, 2) + le(1, 4) + le(4, 4) + le(0, 4) + "abcd";
    const std::string tga = le(0, 2) + le(10, 1) + le(0, 9) + le(2, 2) + le(1, 2) + le(24, 1) + le(0, 1) +
                            le(0x81, 1) + "RGB";
    return {bmp, ico, tiff, tga, "P1\n2 2\n0101", "P6 1 1 255\nRGB", "RIFF" + le(4, 4) + "WEBP", ""};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes go to a scratch file; if it cannot be opened only the in-memory judgement
    // runs, otherwise both must give an equal Ending for every format.
    const base::OpenedFile file = base::openFile(fuzz::writeScratchFile("picture", data, size));
    for (const std::string_view format : kFormats) {
        const image_io::Ending ending = image_io::pictureEnding(bytes, format);
        if (file.ok()) fuzz::check(image_io::pictureEnding(file, format) == ending, "a file is judged as its bytes");
    }
    return 0;
}
