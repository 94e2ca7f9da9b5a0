#include "platform/image_io/picture_ends.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vnk::image_io {

namespace {

// Bytes held in memory.
class HeldBytes {
public:
    explicit HeldBytes(std::string_view bytes) : b_(bytes) {}
    std::size_t size() const { return b_.size(); }
    std::uint8_t at(std::size_t i) const { return static_cast<std::uint8_t>(b_[i]); }
    // The first FF from `i` on, before `end`; `end` when there is none.
    std::size_t nextFF(std::size_t i, std::size_t end) const {
        if (i >= end) return end;
        const void* ff = std::memchr(b_.data() + i, 0xFF, end - i);
        return ff ? static_cast<std::size_t>(static_cast<const char*>(ff) - b_.data()) : end;
    }

private:
    std::string_view b_;
};

// A file read through a window that moves along it: the checks jump from
// segment to segment and scan forward, so a window of 64 KB is read about
// once, and the file never stands whole in memory. A failed read gives
// zeros, which no check takes for an end.
class FileBytes {
public:
    explicit FileBytes(const base::OpenedFile& file) : file_(file), size_(static_cast<std::size_t>(file.size())) {}
    std::size_t size() const { return size_; }
    std::uint8_t at(std::size_t i) {
        if (!holds(i) && !load(i)) return 0;
        return window_[i - start_];
    }
    std::size_t nextFF(std::size_t i, std::size_t end) {
        while (i < end) {
            if (!holds(i) && !load(i)) return end;
            const std::size_t stop = std::min(end, start_ + length_);
            const void* ff = std::memchr(window_ + (i - start_), 0xFF, stop - i);
            if (ff) return start_ + static_cast<std::size_t>(static_cast<const unsigned char*>(ff) - window_);
            i = stop;
        }
        return end;
    }

private:
    bool holds(std::size_t i) const { return i >= start_ && i < start_ + length_; }
    bool load(std::size_t i) {
        const long long got = file_.readAt(i, window_, sizeof window_);
        start_ = i;
        length_ = got > 0 ? static_cast<std::size_t>(got) : 0;
        return length_ > 0;
    }

    const base::OpenedFile& file_;
    std::size_t size_;
    unsigned char window_[64 * 1024];
    std::size_t start_ = 0;
    std::size_t length_ = 0;
};

// Segments from SOI, then each scan's entropy-coded data up to the next
// marker, until EOI. The EOI of an embedded thumbnail lies inside a
// segment, so it is never taken for the picture's own.
template <typename Bytes>
bool jpegIsWhole(Bytes& b) {
    std::size_t i = 2;
    while (i + 1 < b.size()) {
        if (b.at(i) != 0xFF) return false;
        const std::uint8_t marker = b.at(i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD9) return true;
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (i + 3 >= b.size()) return false;
        const std::size_t length = static_cast<std::size_t>(b.at(i + 2)) << 8 | b.at(i + 3);
        if (length < 2) return false;
        i += 2 + length;
        if (marker != 0xDA) continue;
        // Entropy-coded data: FF 00 is a data byte, FF D0-D7 a restart.
        while (i + 1 < b.size()) {
            // Straight to the next FF: a photo's scan is megabytes long.
            i = b.nextFF(i, b.size() - 1);
            if (i + 1 >= b.size()) break;
            const std::uint8_t next = b.at(i + 1);
            if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) break;
            i += next == 0xFF ? 1 : 2;
        }
    }
    return false;
}

// Sub-blocks from `i`: lengths, then a zero; the index after it, or 0.
template <typename Bytes>
std::size_t skipSubBlocks(Bytes& b, std::size_t i) {
    while (i < b.size()) {
        const std::size_t length = b.at(i);
        if (length == 0) return i + 1;
        i += 1 + length;
    }
    return 0;
}

template <typename Bytes>
bool gifIsWhole(Bytes& b) {
    if (b.size() < 13) return false;
    std::size_t i = 13;
    if (b.at(10) & 0x80) i += 3u << ((b.at(10) & 7) + 1);
    while (i < b.size()) {
        const std::uint8_t kind = b.at(i);
        if (kind == 0x3B) return true;
        if (kind == 0x21) {
            i = skipSubBlocks(b, i + 2);
        } else if (kind == 0x2C) {
            if (i + 10 > b.size()) return false;
            const std::uint8_t flags = b.at(i + 9);
            i += 10;
            if (flags & 0x80) i += 3u << ((flags & 7) + 1);
            i = skipSubBlocks(b, i + 1);  // after the LZW code size
        } else {
            return false;
        }
        if (i == 0) return false;
    }
    return false;
}

// Chunks of a length, a type and a checksum, up to the end chunk: PNG's
// IEND, MNG's MEND.
template <typename Bytes>
bool chunksAreWhole(Bytes& b, const char* endChunk) {
    std::size_t i = 8;
    while (i + 8 <= b.size()) {
        const std::size_t length = static_cast<std::size_t>(b.at(i)) << 24 | static_cast<std::size_t>(b.at(i + 1)) << 16 |
                                   static_cast<std::size_t>(b.at(i + 2)) << 8 | b.at(i + 3);
        if (b.at(i + 4) == endChunk[0] && b.at(i + 5) == endChunk[1] && b.at(i + 6) == endChunk[2] &&
            b.at(i + 7) == endChunk[3])
            return true;
        if (length > b.size() - i - 8) return false;
        i += 12 + length;
    }
    return false;
}

// Whether `rows` rows of `row` bytes from `start` lie inside `size` bytes, without overflow.
bool fits(std::uint64_t start, std::uint64_t row, std::uint64_t rows, std::uint64_t size) {
    return start <= size && (row == 0 || rows == 0 || (size - start) / row >= rows);
}

template <typename Bytes>
std::uint32_t le16(Bytes& b, std::size_t i) {
    return static_cast<std::uint32_t>(b.at(i)) | static_cast<std::uint32_t>(b.at(i + 1)) << 8;
}
template <typename Bytes>
std::uint32_t le32(Bytes& b, std::size_t i) {
    return le16(b, i) | le16(b, i + 2) << 16;
}
template <typename Bytes>
std::uint32_t be16(Bytes& b, std::size_t i) {
    return static_cast<std::uint32_t>(b.at(i)) << 8 | b.at(i + 1);
}
template <typename Bytes>
std::uint32_t be32(Bytes& b, std::size_t i) {
    return be16(b, i) << 16 | be16(b, i + 2);
}

// Run-length coded rows from `i`: pairs of a count and a colour, or an
// escape (0) with end of line, end of picture, a move, or a literal run.
template <typename Bytes>
bool bmpRunsAreWhole(Bytes& b, std::size_t i, std::uint64_t rows, bool fourBits) {
    std::uint64_t lines = 0;
    while (i + 1 < b.size()) {
        const std::uint8_t count = b.at(i);
        const std::uint8_t value = b.at(i + 1);
        i += 2;
        if (count > 0) continue;
        if (value == 0) {
            if (++lines >= rows) return true;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            i += 2;
        } else {
            const std::size_t bytes = fourBits ? (value + 1u) / 2 : value;
            i += (bytes + 1) & ~std::size_t{1};
        }
    }
    return false;
}

// The pixels the headers promise, at their offset: the row size from the
// width and the depth, each row padded to four bytes.
template <typename Bytes>
bool bmpIsWhole(Bytes& b) {
    if (b.size() < 26) return false;
    const std::uint64_t offset = le32(b, 10);
    const std::uint32_t infoSize = le32(b, 14);
    std::uint64_t width = 0, height = 0, depth = 0, compression = 0;
    if (infoSize == 12) {
        width = le16(b, 18), height = le16(b, 20), depth = le16(b, 24);
    } else {
        if (b.size() < 34) return false;
        width = le32(b, 18);
        const auto signedHeight = static_cast<std::int32_t>(le32(b, 22));
        height = signedHeight < 0 ? 0 - static_cast<std::int64_t>(signedHeight) : signedHeight;
        depth = le16(b, 28), compression = le32(b, 30);
    }
    if (offset > b.size()) return false;
    if (compression == 1 || compression == 2) return bmpRunsAreWhole(b, offset, height, compression == 2);
    // JPEG or PNG inside a BMP: their own decoder judges.
    if (compression == 4 || compression == 5) return true;
    const std::uint64_t row = (width * depth + 31) / 32 * 4;
    return fits(offset, row, height, b.size());
}

// Every image the directory names lies inside the file.
template <typename Bytes>
bool iconIsWhole(Bytes& b) {
    if (b.size() < 6) return false;
    const std::uint32_t count = le16(b, 4);
    if (6 + 16ull * count > b.size()) return false;
    for (std::uint32_t n = 0; n < count; ++n) {
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(n);
        if (static_cast<std::uint64_t>(le32(b, entry + 12)) + le32(b, entry + 8) > b.size()) return false;
    }
    return true;
}

// The length the RIFF header declares.
template <typename Bytes>
bool riffIsWhole(Bytes& b) {
    return b.size() >= 12 && 8ull + le32(b, 4) <= b.size();
}

// The first directory and every strip or tile it names.
template <typename Bytes>
Ending tiffEnding(Bytes& b) {
    if (b.size() < 8) return Ending::Cut;
    const bool little = b.at(0) == 'I';
    const auto u16 = [&](std::size_t i) { return little ? le16(b, i) : be16(b, i); };
    const auto u32 = [&](std::size_t i) { return little ? le32(b, i) : be32(b, i); };
    if (u16(2) != 42) return Ending::Unchecked;  // BigTIFF
    const std::uint64_t directory = u32(4);
    if (directory + 2 > b.size()) return Ending::Cut;
    const std::uint32_t entries = u16(directory);
    if (directory + 2 + 12ull * entries > b.size()) return Ending::Cut;
    struct Array {
        std::uint32_t type = 0, count = 0;
        std::uint64_t at = 0;
    };
    Array offsets, lengths;
    for (std::uint32_t n = 0; n < entries; ++n) {
        const std::size_t e = directory + 2 + 12 * static_cast<std::size_t>(n);
        const std::uint32_t tag = u16(e);
        const std::uint32_t type = u16(e + 2);
        const std::uint32_t count = u32(e + 4);
        const std::uint64_t width = type == 3 ? 2 : 4;
        const Array array{type, count, width * count <= 4 ? e + 8 : u32(e + 8)};
        if (type != 3 && type != 4) continue;
        if (tag == 273 || tag == 324) offsets = array;
        if (tag == 279 || tag == 325) lengths = array;
    }
    if (offsets.count == 0 || offsets.count != lengths.count) return Ending::Unchecked;
    const auto value = [&](const Array& a, std::uint32_t n) -> std::uint64_t {
        return a.type == 3 ? u16(a.at + 2ull * n) : u32(a.at + 4ull * n);
    };
    for (const Array& a : {offsets, lengths}) {
        if (a.at + (a.type == 3 ? 2ull : 4ull) * a.count > b.size()) return Ending::Cut;
    }
    for (std::uint32_t n = 0; n < offsets.count; ++n) {
        if (value(offsets, n) + value(lengths, n) > b.size()) return Ending::Cut;
    }
    return Ending::Whole;
}

// The pixels after the header, its identification and its colour map, stored
// as they are or in runs of one repeated pixel and literal pixels.
template <typename Bytes>
bool tgaIsWhole(Bytes& b) {
    if (b.size() < 18) return false;
    const std::uint8_t type = b.at(2);
    const std::uint64_t mapBytes = b.at(1) ? le16(b, 5) * ((b.at(7) + 7ull) / 8) : 0;
    std::uint64_t i = 18ull + b.at(0) + mapBytes;
    const std::uint64_t pixels = static_cast<std::uint64_t>(le16(b, 12)) * le16(b, 14);
    const std::uint64_t pixelBytes = (b.at(16) + 7ull) / 8;
    if (type < 8) return fits(i, pixelBytes, pixels, b.size());
    for (std::uint64_t done = 0; done < pixels;) {
        if (i >= b.size()) return false;
        const std::uint8_t packet = b.at(i);
        const std::uint64_t count = (packet & 0x7Fu) + 1;
        i += 1 + (packet & 0x80 ? pixelBytes : count * pixelBytes);
        done += count;
    }
    return i <= b.size();
}

// A multi-byte number: seven bits a byte, the top bit set on all but the last.
template <typename Bytes>
bool wbmpNumber(Bytes& b, std::size_t& i, std::uint64_t& value) {
    value = 0;
    for (int n = 0; n < 5 && i < b.size(); ++n) {
        const std::uint8_t byte = b.at(i++);
        value = value << 7 | (byte & 0x7Fu);
        if (!(byte & 0x80)) return true;
    }
    return false;
}

template <typename Bytes>
bool wbmpIsWhole(Bytes& b) {
    std::size_t i = 0;
    std::uint64_t type = 0, width = 0, height = 0;
    if (!wbmpNumber(b, i, type)) return false;
    ++i;  // fixed header
    if (!wbmpNumber(b, i, width) || !wbmpNumber(b, i, height)) return false;
    return fits(i, (width + 7) / 8, height, b.size());
}

// The length the header declares, and every element inside it.
template <typename Bytes>
bool icnsIsWhole(Bytes& b) {
    if (b.size() < 8) return false;
    const std::uint64_t total = be32(b, 4);
    if (total > b.size()) return false;
    for (std::uint64_t i = 8; i < total;) {
        if (i + 8 > total) return false;
        const std::uint64_t length = be32(b, i + 4);
        if (length < 8 || i + length > total) return false;
        i += length;
    }
    return true;
}

bool isBlank(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// From `i`: blanks and comments skipped, then a decimal number.
template <typename Bytes>
bool pnmNumber(Bytes& b, std::size_t& i, std::uint64_t& value) {
    while (i < b.size() && (isBlank(b.at(i)) || b.at(i) == '#')) {
        if (b.at(i) == '#') {
            while (i < b.size() && b.at(i) != '\n' && b.at(i) != '\r') ++i;
        } else {
            ++i;
        }
    }
    if (i >= b.size() || b.at(i) < '0' || b.at(i) > '9') return false;
    value = 0;
    while (i < b.size() && b.at(i) >= '0' && b.at(i) <= '9') value = std::min<std::uint64_t>(value * 10 + (b.at(i++) - '0'), 1ull << 24);
    return true;
}

// Binary maps hold their samples after one blank; plain ones as numbers (a
// plain bitmap's may touch).
template <typename Bytes>
bool pnmIsWhole(Bytes& b) {
    if (b.size() < 3) return false;
    const int kind = b.at(1) - '0';
    std::size_t i = 2;
    std::uint64_t width = 0, height = 0, maximum = 1;
    if (!pnmNumber(b, i, width) || !pnmNumber(b, i, height)) return false;
    if (kind != 1 && kind != 4 && !pnmNumber(b, i, maximum)) return false;
    const std::uint64_t channels = kind == 3 || kind == 6 ? 3 : 1;
    if (kind >= 4) {
        const std::uint64_t row = kind == 4 ? (width + 7) / 8 : width * channels * (maximum > 255 ? 2 : 1);
        return fits(i + 1, row, height, b.size());
    }
    const std::uint64_t samples = width * height * channels;  // each below 2^40
    std::uint64_t found = 0, value = 0;
    while (found < samples) {
        if (kind == 1) {
            while (i < b.size() && (isBlank(b.at(i)) || b.at(i) == '#')) {
                if (b.at(i) == '#') {
                    while (i < b.size() && b.at(i) != '\n') ++i;
                } else {
                    ++i;
                }
            }
            if (i >= b.size() || (b.at(i) != '0' && b.at(i) != '1')) return false;
            ++i;
        } else if (!pnmNumber(b, i, value)) {
            return false;
        }
        ++found;
    }
    return true;
}

// C source: the array's closing brace ends it.
template <typename Bytes>
bool closingBrace(Bytes& b) {
    std::size_t i = b.size();
    while (i > 0 && (isBlank(b.at(i - 1)) || b.at(i - 1) == ';')) --i;
    return i > 0 && b.at(i - 1) == '}';
}

template <typename Bytes>
bool startsWith(Bytes& b, std::string_view tag) {
    if (b.size() < tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (b.at(i) != static_cast<std::uint8_t>(tag[i])) return false;
    }
    return true;
}

// The format a signature names; empty when none does.
template <typename Bytes>
bool endsWith(Bytes& b, std::string_view tag) {
    if (b.size() < tag.size()) return false;
    const std::size_t from = b.size() - tag.size();
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (b.at(from + i) != static_cast<std::uint8_t>(tag[i])) return false;
    }
    return true;
}

template <typename Bytes>
std::string_view formatOf(Bytes& b) {
    // First: a TGA with no identification starts as a cursor's directory does.
    if (b.size() >= 44 && endsWith(b, std::string_view("TRUEVISION-XFILE.\0", 18))) return "tga";
    if (b.size() >= 3 && b.at(0) == 0xFF && b.at(1) == 0xD8 && b.at(2) == 0xFF) return "jpeg";
    if (startsWith(b, "GIF87a") || startsWith(b, "GIF89a")) return "gif";
    if (startsWith(b, "\x89PNG\r\n\x1a\n")) return "png";
    if (startsWith(b, "\x8aMNG\r\n\x1a\n")) return "mng";
    if (startsWith(b, "BM")) return "bmp";
    if (startsWith(b, std::string_view("\0\0\1\0", 4))) return "ico";
    if (startsWith(b, std::string_view("\0\0\2\0", 4))) return "cur";
    if (startsWith(b, "RIFF") && b.size() >= 12 && b.at(8) == 'W' && b.at(9) == 'E' && b.at(10) == 'B' && b.at(11) == 'P')
        return "webp";
    if (startsWith(b, std::string_view("II*\0", 4)) || startsWith(b, std::string_view("MM\0*", 4))) return "tiff";
    if (startsWith(b, "icns")) return "icns";
    if (b.size() >= 2 && b.at(0) == 'P' && b.at(1) >= '1' && b.at(1) <= '6') {
        static constexpr std::string_view kMaps[] = {"pbm", "pgm", "ppm"};
        return kMaps[(b.at(1) - '1') % 3];
    }
    return {};
}

template <typename Bytes>
Ending ending(Bytes& b, std::string_view format) {
    const std::string_view signed_ = formatOf(b);
    if (format.empty()) {
        format = signed_;
        // Bytes no format's signature marks: their decoder judges them.
        if (format.empty()) return Ending::Whole;
    }
    const auto verdict = [](bool whole) { return whole ? Ending::Whole : Ending::Cut; };
    if (format == "jpeg" || format == "jpg") return verdict(signed_ == "jpeg" && jpegIsWhole(b));
    if (format == "gif") return verdict(signed_ == "gif" && gifIsWhole(b));
    if (format == "png") return verdict(signed_ == "png" && chunksAreWhole(b, "IEND"));
    if (format == "mng") return verdict(signed_ == "mng" && chunksAreWhole(b, "MEND"));
    if (format == "bmp") return verdict(bmpIsWhole(b));
    if (format == "ico" || format == "cur") return verdict(iconIsWhole(b));
    if (format == "webp") return verdict(riffIsWhole(b));
    if (format == "tif" || format == "tiff") return tiffEnding(b);
    if (format == "tga") return verdict(tgaIsWhole(b));
    if (format == "wbmp") return verdict(wbmpIsWhole(b));
    if (format == "icns") return verdict(icnsIsWhole(b));
    if (format == "pbm" || format == "pgm" || format == "ppm") return verdict(b.size() >= 2 && b.at(0) == 'P' && pnmIsWhole(b));
    if (format == "xbm" || format == "xpm") return verdict(closingBrace(b));
    return Ending::Unchecked;
}

}  // namespace

Ending pictureEnding(std::string_view bytes, std::string_view format) {
    HeldBytes held(bytes);
    return ending(held, format);
}

Ending pictureEnding(const base::OpenedFile& file, std::string_view format) {
    FileBytes read(file);
    return ending(read, format);
}

}  // namespace vnk::image_io
