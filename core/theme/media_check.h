#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vnk::theme {

// What a theme's music and sounds are, judged by their first bytes alone, as
// the game's player judges them; the file name's extension plays no part.
// Pure functions over any bytes: they never read past `size`.

enum class ModuleKind { None, Mod, S3m, Mtm, Xm };

// Enough of a file's start for every test below.
inline constexpr std::size_t kMediaHeaderBytes = 64 * 1024;

// A ProTracker-style module with 31 samples is known by its tag at offset
// 1080 ("M.K.", "M!K!", "FLT4", "4CHN", "16CH"...). The older 15-sample kind
// has no tag; it is taken when its header holds together: a song length of 1
// to 128, the song's pattern numbers below 64, sample volumes up to 64, and
// room in the file for every pattern it plays.
ModuleKind moduleKindOf(const std::uint8_t* bytes, std::size_t size);

// "RIFF", a length, "WAVE", then chunks; true when a "fmt " chunk of at least
// 16 bytes lies within the data.
bool isWaveFile(const std::uint8_t* bytes, std::size_t size);

std::string_view moduleKindName(ModuleKind kind);

// A module of a kind the game's player also takes, known by its signature:
// "IT", "MED", "669"...; empty for none of them.
std::string_view otherModuleKindOf(const std::uint8_t* bytes, std::size_t size);

// True for a MOD whose samples hold no data at all.
bool modHoldsNoSamples(const std::uint8_t* bytes, std::size_t size);

// What is wrong with a wave file for a player that reads PCM, 32-bit float,
// ADPCM and A-law or mu-law: "its format is GSM 6.10 (0x0031)", "its block
// alignment is 0", "no data chunk after its fmt chunk"...; empty when nothing is seen.
std::string waveProblem(const std::uint8_t* bytes, std::size_t size);

// How long a wave file lasts by its header: the frames of its data chunk (as
// far as the file holds it) for uncompressed formats, its fact chunk's count
// for the others; nothing when the header does not say.
std::optional<std::uint64_t> waveMilliseconds(const std::uint8_t* bytes, std::size_t size);

}  // namespace vnk::theme
