#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vnk::testing {

// The smallest files each music and sound kind is known by.

// A 31-sample module: header, tag at 1080, one pattern, and a first sample of
// 32 bytes unless it is to hold no sound at all.
inline std::vector<std::uint8_t> modBytes(std::string_view tag = "M.K.", bool withSample = true) {
    std::vector<std::uint8_t> bytes(1084 + 1024, 0);
    bytes[950] = 1;  // song length
    std::memcpy(bytes.data() + 1080, tag.data(), 4);
    if (withSample) {
        bytes[20 + 23] = 16;  // length in words
        bytes[20 + 25] = 64;  // volume
        bytes[20 + 29] = 1;   // no loop
        bytes.resize(bytes.size() + 32, 0x40);
    }
    return bytes;
}

// A 15-sample module: header of 600 bytes and its one pattern.
inline std::vector<std::uint8_t> oldModBytes() {
    std::vector<std::uint8_t> bytes(600 + 1024, 0);
    bytes[470] = 1;  // song length
    return bytes;
}

inline std::vector<std::uint8_t> taggedBytes(std::size_t size, std::size_t offset, std::string_view tag) {
    std::vector<std::uint8_t> bytes(size, 0);
    std::memcpy(bytes.data() + offset, tag.data(), tag.size());
    return bytes;
}

inline std::vector<std::uint8_t> s3mBytes() { return taggedBytes(96, 44, "SCRM"); }
inline std::vector<std::uint8_t> mtmBytes() { return taggedBytes(66, 0, "MTM\x10"); }
inline std::vector<std::uint8_t> xmBytes() { return taggedBytes(80, 0, "Extended Module: "); }

inline void putLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// RIFF/WAVE with an optional chunk before "fmt " (16 bytes) and a little data.
inline std::vector<std::uint8_t> waveBytes(std::size_t chunkBeforeFmt = 0) {
    std::vector<std::uint8_t> bytes;
    auto tag = [&](std::string_view t) { bytes.insert(bytes.end(), t.begin(), t.end()); };
    auto le32 = [&](std::uint32_t v) {
        bytes.resize(bytes.size() + 4);
        putLe32(bytes, bytes.size() - 4, v);
    };
    tag("RIFF");
    le32(0);
    tag("WAVE");
    if (chunkBeforeFmt > 0) {
        tag("LIST");
        le32(static_cast<std::uint32_t>(chunkBeforeFmt));
        bytes.resize(bytes.size() + chunkBeforeFmt + (chunkBeforeFmt & 1), 0);
    }
    tag("fmt ");
    le32(16);
    const std::uint8_t format[16] = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x22, 0x56, 0, 0, 1, 0, 8, 0};
    bytes.insert(bytes.end(), format, format + 16);
    tag("data");
    le32(4);
    bytes.insert(bytes.end(), {128, 128, 128, 128});
    putLe32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    return bytes;
}

// Plain PCM of any depth, rate and channels, `frames` frames of silence
// (bits 12 is stored in 2 bytes a sample, as such files are).
inline std::vector<std::uint8_t> pcmWave(unsigned bits, std::uint32_t rate, unsigned channels, std::size_t frames) {
    const unsigned align = channels * ((bits + 7) / 8);
    std::vector<std::uint8_t> bytes(44, 0);
    const auto put16 = [&](std::size_t at, unsigned v) {
        bytes[at] = static_cast<std::uint8_t>(v);
        bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    std::copy_n("RIFF", 4, bytes.begin());
    std::copy_n("WAVEfmt ", 8, bytes.begin() + 8);
    putLe32(bytes, 16, 16);
    put16(20, 1);
    put16(22, channels);
    putLe32(bytes, 24, rate);
    putLe32(bytes, 28, rate * align);
    put16(32, align);
    put16(34, bits);
    std::copy_n("data", 4, bytes.begin() + 36);
    putLe32(bytes, 40, static_cast<std::uint32_t>(frames * align));
    bytes.resize(44 + frames * align, bits <= 8 ? 128 : 0);
    putLe32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    return bytes;
}

}  // namespace vnk::testing
