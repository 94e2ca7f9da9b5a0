/*
 * Classifies a theme's music and sound files by their leading bytes and checks wave headers.
 * moduleKindOf and otherModuleKindOf match signatures at fixed offsets, with a structural test as
 * the last resort for untagged 15-sample MODs, and modHoldsNoSamples builds on moduleKindOf.
 * isWaveFile, waveProblem and waveMilliseconds each walk the RIFF chunk list from offset 12,
 * stepping by 8 plus the chunk length padded to even, and stop when a step would pass the end.
 * Reads follow a size test, so short input gives a negative answer.
 */
#include "core/theme/media_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vnk::theme {

namespace {

// The size test comes first, so memcmp is reached only when the whole tag lies inside the data.
bool startsWith(const std::uint8_t* bytes, std::size_t size, std::size_t offset, std::string_view tag) {
    return size >= offset + tag.size() && std::memcmp(bytes + offset, tag.data(), tag.size()) == 0;
}

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

std::uint32_t readLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

constexpr std::size_t kModTagOffset = 1080;

// Reads exactly four bytes at t; callers check that offset 1080 plus 4 lies within size before
// calling.
bool isModTag(const std::uint8_t* t) {
    static constexpr std::string_view kTags[] = {"M.K.", "M!K!", "M&K!", "N.T.", "FLT4", "FLT8", "CD81", "CD61",
                                                 "OKTA", "OCTA", "FA04", "FA06", "FA08", "EXO4", "EXO8", "FEST"};
    for (std::string_view tag : kTags) {
        if (std::memcmp(t, tag.data(), 4) == 0) return true;
    }
    // "1CHN" to "9CHN", "10CH" to "99CH", "TDZ1" to "TDZ9".
    if (isDigit(t[0]) && t[0] != '0' && t[1] == 'C' && t[2] == 'H' && t[3] == 'N') return true;
    // Two-digit counts start at 10: "10CH" passes, "05CH" does not.
    if (isDigit(t[0]) && isDigit(t[1]) && t[0] != '0' && t[2] == 'C' && t[3] == 'H') return true;
    return t[0] == 'T' && t[1] == 'D' && t[2] == 'Z' && isDigit(t[3]) && t[3] != '0';
}

// Title 20, 15 samples of 30, song length, restart byte, 128 pattern numbers.
constexpr std::size_t kOldHeader = 20 + 15 * 30 + 2 + 128;
// Each pattern takes 1024 bytes after the 600-byte header.
constexpr std::size_t kPatternBytes = 64 * 4 * 4;

// Rejects as soon as one field is out of range. Example: a song of length 3 whose orders are 0, 2,
// 1 has highest pattern 2, so it needs at least 600 + 3 * 1024 = 3672 bytes.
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
    // Only the song's own entries: what lies past its length is never played.
    for (int i = 0; i < songLength; ++i) {
        // Pattern numbers of 64 or more do not belong to this kind, so such a file is not taken.
        if (order[i] >= 64) return false;
        if (order[i] > highest) highest = order[i];
    }
    return size >= kOldHeader + (highest + 1) * kPatternBytes;
}

}  // namespace

// The tagged kinds are tried before the 15-sample test, which accepts any bytes whose header
// happens to hold together; null gives None.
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
    // The loop needs room for a chunk's name and length; the first fmt chunk decides the result,
    // even when it is too short.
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

std::string_view otherModuleKindOf(const std::uint8_t* bytes, std::size_t size) {
    struct Signature {
        std::size_t offset;
        std::string_view tag;
        std::string_view kind;
    };
    static constexpr Signature kSignatures[] = {
        {0, "IMPM", "IT"},       {0, "MMD0", "MED"},     {0, "MMD1", "MED"},   {0, "MMD2", "MED"},
        {0, "MMD3", "MED"},      {0, "if", "669"},       {0, "JN", "669"},     {0, "MAS_UTrack_V00", "ULT"},
        {20, "!Scream!", "STM"}, {20, "BMOD2STM", "STM"}, {0, "OKTASONG", "OKT"}, {0, "FAR\xFE", "FAR"},
        {0, "AMF", "AMF"},       {0, "ASYLUM Music Format", "AMF"}, {0, "DSM\x10", "DSM"},
        {0, "MT20", "MT2"},      {0, "PSM ", "PSM"},     {0, "DDMF", "DMF"},   {0, "Extreme", "AMS"},
        {0, "MODINFO", "MDL"},   {0, "DMDL", "MDL"},     {0, "PTMF", "PTM"},   {44, "PTMF", "PTM"},
        {0, "ziRCONia", "MMCMP"}, {0, "UN05", "UMX"},    {0, "\xC1\x83\x2A\x9E", "UMX"},
    };
    // The first signature in table order that matches wins; "PTMF" is looked for both at the start
    // and at offset 44.
    for (const Signature& s : kSignatures) {
        if (startsWith(bytes, size, s.offset, s.tag)) return s.kind;
    }
    return {};
}

bool modHoldsNoSamples(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || moduleKindOf(bytes, size) != ModuleKind::Mod) return false;
    // A tagged module has 31 sample records, an untagged one 15; both start at byte 20 and take 30
    // bytes each.
    const int samples = size >= kModTagOffset + 4 && isModTag(bytes + kModTagOffset) ? 31 : 15;
    for (int s = 0; s < samples; ++s) {
        const std::uint8_t* length = bytes + 20 + s * 30 + 22;  // in words, big-endian
        if (length[0] != 0 || length[1] != 0) return false;
    }
    return true;
}

namespace {

std::uint16_t readLe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Names a format tag the player does not read, for waveProblem's message; the hex suffix, nine
// characters plus the terminator, fits the 12-byte buffer.
std::string formatName(std::uint16_t tag, std::uint16_t bits) {
    char hex[12];
    std::snprintf(hex, sizeof hex, " (0x%04X)", tag);
    switch (tag) {
    // Reached only when bits is not 32, since waveProblem accepts 32-bit float before calling
    // here.
    case 0x0003: return bits == 64 ? "64-bit float" : "float";
    case 0x0031: return std::string("GSM 6.10") + hex;
    case 0x674F: case 0x6750: case 0x6751: case 0x676F: case 0x6770: case 0x6771:
        return std::string("Vorbis") + hex;
    case 0x0055: return std::string("MP3") + hex;
    case 0x0050: return std::string("MPEG") + hex;
    case 0x0022: return std::string("TrueSpeech") + hex;
    case 0x0040: return std::string("G.721 ADPCM") + hex;
    case 0x0045: return std::string("G.726 ADPCM") + hex;
    case 0x0161: return std::string("Windows Media Audio") + hex;
    }
    return std::string("format tag") + hex;
}

}  // namespace

// The first fmt chunk is kept and later ones ignored; the verdict comes at the first data chunk,
// testing order, length, channels, rate and alignment before the tag, so the first failing test
// names the problem.
std::string waveProblem(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || !startsWith(bytes, size, 0, "RIFF") || !startsWith(bytes, size, 8, "WAVE")) {
        return "not a RIFF/WAVE file";
    }
    const std::uint8_t* fmt = nullptr;
    std::size_t fmtLength = 0;
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint32_t length = readLe32(bytes + at + 4);
        if (std::memcmp(bytes + at, "fmt ", 4) == 0 && !fmt) {
            fmt = bytes + at + 8;
            // Clipped to the bytes present, so a chunk claiming 16 bytes in a file that holds 10
            // of them counts as cut short.
            fmtLength = std::min<std::size_t>(length, size - at - 8);
        } else if (std::memcmp(bytes + at, "data", 4) == 0) {
            if (!fmt) return "its data chunk comes before its fmt chunk";
            if (fmtLength < 16) return "its fmt chunk is cut short";
            const std::uint16_t tag = readLe16(fmt);
            const std::uint16_t channels = readLe16(fmt + 2);
            const std::uint32_t rate = readLe32(fmt + 4);
            const std::uint16_t align = readLe16(fmt + 12);
            const std::uint16_t bits = readLe16(fmt + 14);
            if (channels == 0) return "it has 0 channels";
            if (rate == 0) return "its rate is 0";
            if (align == 0) return "its block alignment is 0";
            const bool known = tag == 0x0001 || tag == 0x0002 || tag == 0x0006 || tag == 0x0007 ||
                               tag == 0x0011 || tag == 0xFFFE || (tag == 0x0003 && bits == 32);
            if (!known) return "its format is " + formatName(tag, bits);
            return {};
        }
        const std::size_t step = 8 + static_cast<std::size_t>(length) + (length & 1u);
        if (step > size - at) break;
        at += step;
    }
    // Reached when the walk ends without a data chunk; the message says which chunk was never
    // found.
    return fmt ? "it holds no data chunk" : "it holds no fmt chunk";
}

// Unlike waveProblem, a fmt chunk shorter than 16 bytes or running off the end is passed over, and
// the last fact chunk before the data gives the count.
std::optional<std::uint64_t> waveMilliseconds(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || !startsWith(bytes, size, 0, "RIFF") || !startsWith(bytes, size, 8, "WAVE")) return std::nullopt;
    const std::uint8_t* fmt = nullptr;
    std::optional<std::uint32_t> factFrames;
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint32_t length = readLe32(bytes + at + 4);
        if (std::memcmp(bytes + at, "fmt ", 4) == 0 && !fmt && length >= 16 && at + 8 + 16 <= size) {
            fmt = bytes + at + 8;
        } else if (std::memcmp(bytes + at, "fact", 4) == 0 && length >= 4 && at + 12 <= size) {
            factFrames = readLe32(bytes + at + 8);
        } else if (std::memcmp(bytes + at, "data", 4) == 0) {
            if (!fmt) return std::nullopt;
            const std::uint16_t tag = readLe16(fmt);
            const std::uint32_t rate = readLe32(fmt + 4);
            const std::uint16_t align = readLe16(fmt + 12);
            if (rate == 0 || align == 0) return std::nullopt;
            // The player reads no further than the file goes.
            const std::uint64_t present = std::min<std::uint64_t>(length, size - at - 8);
            const bool plain = tag == 0x0001 || tag == 0x0003 || tag == 0x0006 || tag == 0x0007 || tag == 0xFFFE;
            std::uint64_t frames = 0;
            if (plain) {
                // Example: 44100 Hz with an alignment of 4 and 176400 bytes present gives 44100
                // frames, and 44100 * 1000 / 44100 = 1000 ms; the division rounds down.
                frames = present / align;
            } else if (factFrames) {
                frames = *factFrames;
            } else {
                return std::nullopt;
            }
            return frames * 1000 / rate;
        }
        const std::size_t step = 8 + static_cast<std::size_t>(length) + (length & 1u);
        if (step > size - at) break;
        at += step;
    }
    return std::nullopt;
}

// "none" for None and for any value outside the enum.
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
