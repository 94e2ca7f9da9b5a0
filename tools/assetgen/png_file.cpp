/*
 * Builds a PNG byte string from a Picture: each row is one unfiltered 8-bit RGBA scanline, all
 * rows are deflated with zlib at best compression, and the result is wrapped with the signature
 * and the IHDR, IDAT and IEND chunks. putChunk frames each chunk with a big-endian length and a
 * CRC-32. writePng encodes first and then hands the whole byte string to base::replaceFile,
 * turning a false result into std::runtime_error.
 */
#include "tools/assetgen/png_file.h"

#include "base/file_io.h"

#include <zlib.h>

#include <stdexcept>

namespace vnk::assetgen {

namespace {

// Emits the most significant byte first, as PNG requires for every integer; 0x00000140 becomes 00
// 00 01 40.
void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the four type bytes and the data but not the length, so type and data are
    // joined before hashing.
    const std::string body = std::string(type, 4) + data;
    out += body;
    putBigEndian(out, static_cast<std::uint32_t>(
                          ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

std::string encodePng(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) throw std::runtime_error("no picture to write");
    // Each row: filter type 0 (none), then R, G, B, A.
    std::string rows;
    // One filter byte plus four bytes a pixel for each row; a 3 x 2 picture needs 2 * (1 + 12) =
    // 26 bytes.
    rows.reserve(static_cast<std::size_t>(picture.height) * (1 + 4 * static_cast<std::size_t>(picture.width)));
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back('\0');
        for (int x = 0; x < picture.width; ++x) {
            // Argb keeps alpha in the top byte with red, green and blue below it, and PNG stores
            // R, G, B, A, so alpha moves from first to last.
            const Argb c = picture.at(x, y);
            rows.push_back(static_cast<char>((c >> 16) & 0xFF));
            rows.push_back(static_cast<char>((c >> 8) & 0xFF));
            rows.push_back(static_cast<char>(c & 0xFF));
            rows.push_back(static_cast<char>(c >> 24));
        }
    }
    // compressBound gives the worst-case output size, so compress2 has room for any input; on
    // success packedSize holds the real length, which the resize below keeps.
    uLongf packedSize = ::compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    if (::compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
                    static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("cannot compress the picture");
    }
    packed.resize(packedSize);

    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(picture.width));
    putBigEndian(header, static_cast<std::uint32_t>(picture.height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    return png;
}

void writePng(const Picture& picture, const std::string& path) {
    if (!base::replaceFile(path, encodePng(picture))) throw std::runtime_error("cannot write " + path + base::writeFailureCause());
}

}  // namespace vnk::assetgen
