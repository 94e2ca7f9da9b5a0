#include "core/theme/media_check.h"

#include <cstring>

namespace vnk::theme {

namespace {

bool startsWith(const std::uint8_t* bytes, std::size_t size, std::size_t offset, std::string_view tag) {
    return size >= offset + tag.size() && std::memcmp(bytes + offset, tag.data(), tag.size()) == 0;
}

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

std::uint32_t readLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

constexpr std::size_t kModTagOffset = 1080;

bool isModTag(const std::uint8_t* t) {
    static constexpr std::string_view kTags[] = {"M.K.", "M!K!", "M&K!", "N.T.", "FLT4", "FLT8",
                                                 "CD81", "OKTA", "OCTA", "FA04", "FA06", "FA08"};
    for (std::string_view tag : kTags) {
        if (std::memcmp(t, tag.data(), 4) == 0) return true;
    }
    // "1CHN" to "9CHN", "10CH" to "99CH", "TDZ1" to "TDZ9".
    if (isDigit(t[0]) && t[0] != '0' && t[1] == 'C' && t[2] == 'H' && t[3] == 'N') return true;
    if (isDigit(t[0]) && isDigit(t[1]) && t[0] != '0' && t[2] == 'C' && t[3] == 'H') return true;
    return t[0] == 'T' && t[1] == 'D' && t[2] == 'Z' && isDigit(t[3]) && t[3] != '0';
}

// Title 20, 15 samples of 30, song length, restart byte, 128 pattern numbers.
constexpr std::size_t kOldHeader = 20 + 15 * 30 + 2 + 128;
constexpr std::size_t kPatternBytes = 64 * 4 * 4;

bool isFifteenSampleModule(const std::uint8_t* bytes, std::size_t size) {
    if (size < kOldHeader) return false;
    for (int s = 0; s < 15; ++s) {
        const std::uint8_t* sample = bytes + 20 + s * 30;
        // Finetune is absent in this kind; the volume is at most 64.
        if (sample[25] > 64) return false;
    }
    const std::uint8_t songLength = bytes[20 + 15 * 30];
    if (songLength == 0 || songLength > 128) return false;
    const std::uint8_t* order = bytes + 20 + 15 * 30 + 2;
    std::size_t highest = 0;
    for (int i = 0; i < 128; ++i) {
        if (order[i] >= 64) return false;
        if (order[i] > highest) highest = order[i];
    }
    return size >= kOldHeader + (highest + 1) * kPatternBytes;
}

}  // namespace

ModuleKind moduleKindOf(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes) return ModuleKind::None;
    if (startsWith(bytes, size, 0, "Extended Module: ")) return ModuleKind::Xm;
    if (startsWith(bytes, size, 0, "MTM")) return ModuleKind::Mtm;
    if (startsWith(bytes, size, 44, "SCRM")) return ModuleKind::S3m;
    if (size >= kModTagOffset + 4 && isModTag(bytes + kModTagOffset)) return ModuleKind::Mod;
    if (isFifteenSampleModule(bytes, size)) return ModuleKind::Mod;
    return ModuleKind::None;
}

bool isWaveFile(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || !startsWith(bytes, size, 0, "RIFF") || !startsWith(bytes, size, 8, "WAVE")) return false;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const std::uint32_t length = readLe32(bytes + at + 4);
        if (std::memcmp(bytes + at, "fmt ", 4) == 0) return length >= 16 && at + 8 + 16 <= size;
        // Chunks are padded to an even length; stop rather than wrap.
        const std::size_t step = 8 + static_cast<std::size_t>(length) + (length & 1u);
        if (step > size - at) return false;
        at += step;
    }
    return false;
}

std::string_view moduleKindName(ModuleKind kind) {
    switch (kind) {
    case ModuleKind::Mod: return "MOD";
    case ModuleKind::S3m: return "S3M";
    case ModuleKind::Mtm: return "MTM";
    case ModuleKind::Xm: return "XM";
    case ModuleKind::None: break;
    }
    return "none";
}

}  // namespace vnk::theme
