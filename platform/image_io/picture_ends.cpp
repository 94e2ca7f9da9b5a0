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

template <typename Bytes>
bool pngIsWhole(Bytes& b) {
    std::size_t i = 8;
    while (i + 8 <= b.size()) {
        const std::size_t length = static_cast<std::size_t>(b.at(i)) << 24 | static_cast<std::size_t>(b.at(i + 1)) << 16 |
                                   static_cast<std::size_t>(b.at(i + 2)) << 8 | b.at(i + 3);
        if (b.at(i + 4) == 'I' && b.at(i + 5) == 'E' && b.at(i + 6) == 'N' && b.at(i + 7) == 'D') return true;
        if (length > b.size() - i - 8) return false;
        i += 12 + length;
    }
    return false;
}

template <typename Bytes>
bool startsWith(Bytes& b, std::string_view tag) {
    if (b.size() < tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (b.at(i) != static_cast<std::uint8_t>(tag[i])) return false;
    }
    return true;
}

template <typename Bytes>
bool isWhole(Bytes& b) {
    if (b.size() >= 3 && b.at(0) == 0xFF && b.at(1) == 0xD8 && b.at(2) == 0xFF) return jpegIsWhole(b);
    if (startsWith(b, "GIF87a") || startsWith(b, "GIF89a")) return gifIsWhole(b);
    if (startsWith(b, "\x89PNG\r\n\x1a\n")) return pngIsWhole(b);
    return true;
}

}  // namespace

bool pictureIsWhole(std::string_view bytes) {
    HeldBytes held(bytes);
    return isWhole(held);
}

bool pictureIsWhole(const base::OpenedFile& file) {
    FileBytes read(file);
    return isWhole(read);
}

}  // namespace vnk::image_io
