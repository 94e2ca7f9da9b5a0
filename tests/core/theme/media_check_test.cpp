/*
 * Tests two signature checks on raw bytes. moduleKindOf sorts a buffer into a music module kind or
 * None. isWaveFile accepts a RIFF WAVE buffer only when its format chunk can be reached and is
 * long enough. Each bad case starts from a good buffer built by the media_bytes helpers and breaks
 * one thing, so a failure points at a single rule. Empty or null input gives None or false.
 */
#include "core/theme/media_check.h"

#include "tests/support/media_bytes.h"

#include <gtest/gtest.h>

namespace vnk::theme {
namespace {

using namespace vnk::testing;

// Both wrappers pass the vector's data pointer and size, so the empty vector case reaches the
// checks with size 0.
ModuleKind kindOf(const std::vector<std::uint8_t>& bytes) { return moduleKindOf(bytes.data(), bytes.size()); }
bool wave(const std::vector<std::uint8_t>& bytes) { return isWaveFile(bytes.data(), bytes.size()); }

// The copy is taken by value and shortened, leaving the caller's buffer intact.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(ModuleKind, EachKindByItsSignature) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        ModuleKind kind;
    };
    // The 15-sample form is the one case built without a four-character tag. Each copy breaks one
    // of its values to show that form is refused when that value is out of range.
    std::vector<std::uint8_t> oldBadOrder = testing::oldModBytes();
    oldBadOrder[472] = 64;  // pattern 64 is past the 15-sample kind's range
    std::vector<std::uint8_t> oldLoud = testing::oldModBytes();
    oldLoud[20 + 25] = 65;  // sample volume over 64
    std::vector<std::uint8_t> oldNoSong = testing::oldModBytes();
    oldNoSong[470] = 0;
    // The unknown tag is cut to 1084 bytes, which the "tag cut short" case shows is the shortest
    // length holding a whole tag. That way only the tag's content can fail.
    const Case cases[] = {
        {"M.K.", testing::modBytes("M.K."), ModuleKind::Mod},
        {"M!K!", testing::modBytes("M!K!"), ModuleKind::Mod},
        {"FLT8", testing::modBytes("FLT8"), ModuleKind::Mod},
        {"4CHN", testing::modBytes("4CHN"), ModuleKind::Mod},
        {"16CH", testing::modBytes("16CH"), ModuleKind::Mod},
        {"TDZ4", testing::modBytes("TDZ4"), ModuleKind::Mod},
        {"OCTA", testing::modBytes("OCTA"), ModuleKind::Mod},
        {"0CHN is no tag", testing::modBytes("0CHN"), ModuleKind::None},
        {"unknown tag", cut(testing::modBytes("ABCD"), 1084), ModuleKind::None},
        {"tag cut short", cut(testing::modBytes("M.K."), 1083), ModuleKind::None},
        {"15 samples", testing::oldModBytes(), ModuleKind::Mod},
        {"15 samples, pattern missing", cut(testing::oldModBytes(), 1623), ModuleKind::None},
        {"15 samples, pattern 64", oldBadOrder, ModuleKind::None},
        {"15 samples, volume 65", oldLoud, ModuleKind::None},
        {"15 samples, no song", oldNoSong, ModuleKind::None},
        {"S3M", testing::s3mBytes(), ModuleKind::S3m},
        {"S3M cut before its tag ends", cut(testing::s3mBytes(), 47), ModuleKind::None},
        {"MTM", testing::mtmBytes(), ModuleKind::Mtm},
        {"XM", testing::xmBytes(), ModuleKind::Xm},
        {"XM cut", cut(testing::xmBytes(), 16), ModuleKind::None},
        {"a wave is no module", testing::waveBytes(), ModuleKind::None},
        {"empty", {}, ModuleKind::None},
    };
    for (const Case& c : cases) EXPECT_EQ(kindOf(c.bytes), c.kind) << c.what;
    // A null pointer with size 0 must give None.
    EXPECT_EQ(moduleKindOf(nullptr, 0), ModuleKind::None);
}

TEST(WaveFile, RiffWaveWithAFormatChunk) {
    std::vector<std::uint8_t> shortFmt = testing::waveBytes();
    testing::putLe32(shortFmt, 16, 14);  // "fmt " of 14 bytes
    std::vector<std::uint8_t> hugeChunk = testing::waveBytes(4);
    testing::putLe32(hugeChunk, 16, 0xFFFFFFF0u);  // the chunk before "fmt " claims more than the file
    std::vector<std::uint8_t> riffx = testing::waveBytes();
    // Changing the fourth byte turns RIFF into RIFX, the big-endian RIFF form, which must be
    // refused.
    riffx[3] = 'X';
    std::vector<std::uint8_t> avi = testing::waveBytes();
    // The form type after the RIFF header is replaced, so the file is RIFF but not WAVE.
    std::memcpy(avi.data() + 8, "AVI ", 4);
    // The argument to waveBytes puts a chunk of that size before "fmt ". Seven bytes tests that
    // the reader skips the pad byte RIFF adds after an odd-sized chunk.
    const std::pair<const char*, std::vector<std::uint8_t>> good[] = {
        {"plain", testing::waveBytes()},
        {"a chunk before fmt", testing::waveBytes(10)},
        {"an odd chunk before fmt, padded", testing::waveBytes(7)},
    };
    for (const auto& [what, bytes] : good) EXPECT_TRUE(wave(bytes)) << what;
    // The last two cuts stop after the RIFF header and inside the format chunk, so reading must
    // check the length before every field.
    const std::pair<const char*, std::vector<std::uint8_t>> bad[] = {
        {"fmt of 14 bytes", shortFmt},
        {"a chunk longer than the file", hugeChunk},
        {"RIFX", riffx},
        {"AVI", avi},
        {"cut inside fmt", cut(testing::waveBytes(), 30)},
        {"header only", cut(testing::waveBytes(), 12)},
        {"a module", testing::modBytes()},
        {"empty", {}},
    };
    for (const auto& [what, bytes] : bad) EXPECT_FALSE(wave(bytes)) << what;
}

}  // namespace
}  // namespace vnk::theme
