#include "platform/image_io/picture_ends.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vnk::platform {

namespace {

std::uint8_t at(std::string_view b, std::size_t i) { return static_cast<std::uint8_t>(b[i]); }

bool startsWith(std::string_view b, std::string_view tag) { return b.substr(0, tag.size()) == tag; }

// Segments from SOI, then each scan's entropy-coded data up to the next
// marker, until EOI. The EOI of an embedded thumbnail lies inside a
// segment, so it is never taken for the picture's own.
bool jpegIsWhole(std::string_view b) {
    std::size_t i = 2;
    while (i + 1 < b.size()) {
        if (at(b, i) != 0xFF) return false;
        const std::uint8_t marker = at(b, i + 1);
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
        const std::size_t length = static_cast<std::size_t>(at(b, i + 2)) << 8 | at(b, i + 3);
        if (length < 2) return false;
        i += 2 + length;
        if (marker != 0xDA) continue;
        // Entropy-coded data: FF 00 is a data byte, FF D0-D7 a restart.
        while (i + 1 < b.size()) {
            // Straight to the next FF: a photo's scan is megabytes long.
            const void* ff = std::memchr(b.data() + i, 0xFF, b.size() - 1 - i);
            if (!ff) {
                i = b.size();
                break;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(ff) - b.data());
            const std::uint8_t next = at(b, i + 1);
            if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) break;
            i += next == 0xFF ? 1 : 2;
        }
    }
    return false;
}

// Sub-blocks from `i`: lengths, then a zero; the index after it, or 0.
std::size_t skipSubBlocks(std::string_view b, std::size_t i) {
    while (i < b.size()) {
        const std::size_t length = at(b, i);
        if (length == 0) return i + 1;
        i += 1 + length;
    }
    return 0;
}

bool gifIsWhole(std::string_view b) {
    if (b.size() < 13) return false;
    std::size_t i = 13;
    if (at(b, 10) & 0x80) i += 3u << ((at(b, 10) & 7) + 1);
    while (i < b.size()) {
        const std::uint8_t kind = at(b, i);
        if (kind == 0x3B) return true;
        if (kind == 0x21) {
            i = skipSubBlocks(b, i + 2);
        } else if (kind == 0x2C) {
            if (i + 10 > b.size()) return false;
            const std::uint8_t flags = at(b, i + 9);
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

bool pngIsWhole(std::string_view b) {
    std::size_t i = 8;
    while (i + 8 <= b.size()) {
        const std::size_t length = static_cast<std::size_t>(at(b, i)) << 24 | static_cast<std::size_t>(at(b, i + 1)) << 16 |
                                   static_cast<std::size_t>(at(b, i + 2)) << 8 | at(b, i + 3);
        if (b.substr(i + 4, 4) == "IEND") return true;
        if (length > b.size() - i - 8) return false;
        i += 12 + length;
    }
    return false;
}

}  // namespace

bool pictureIsWhole(std::string_view bytes) {
    if (bytes.size() >= 3 && at(bytes, 0) == 0xFF && at(bytes, 1) == 0xD8 && at(bytes, 2) == 0xFF) {
        return jpegIsWhole(bytes);
    }
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) return gifIsWhole(bytes);
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) return pngIsWhole(bytes);
    return true;
}

}  // namespace vnk::platform
