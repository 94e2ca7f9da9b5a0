// The music and wave header checks of the theme checker take whatever bytes a
// shared theme's media files hold.
#include "core/theme/media_check.h"
#include "fuzz/fuzz_support.h"

#include <string>

using namespace vnk;

namespace {

// Returns size zero bytes with tag written from offset on; an offset past size makes replace
// throw.
std::string withTagAt(std::size_t size, std::size_t offset, const std::string& tag) {
    std::string bytes(size, '\0');
    bytes.replace(offset, tag.size(), tag);
    return bytes;
}

// A 44-byte header: the RIFF chunk, a 16-byte fmt chunk and an empty data chunk.
std::string waveHeader() {
    std::string wave = "RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00";
    wave += std::string("\x01\x00\x01\x00\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00", 16);
    wave += std::string("data\x00\x00\x00\x00", 8);
    return wave;
}

}  // namespace

std::vector<std::string> vnkFuzzSeeds() {
    return {withTagAt(2048, 1080, "M.K."), withTagAt(256, 44, "SCRM"), "Extended Module: tune\x1a", "MTM\x10",
            waveHeader(), std::string(600, '\0'), ""};
}

// moduleKindOf must give the same kind twice for the same bytes, so it may hold no state that
// changes its answer; any kind but None needs a name, and a yes from isWaveFile needs at least 12
// bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vnk::theme::ModuleKind kind = vnk::theme::moduleKindOf(data, size);
    vnk::fuzz::check(kind == vnk::theme::moduleKindOf(data, size), "the same bytes give the same kind");
    vnk::fuzz::check(kind == vnk::theme::ModuleKind::None || !vnk::theme::moduleKindName(kind).empty(),
                     "a kind has a name");
    const bool wave = vnk::theme::isWaveFile(data, size);
    vnk::fuzz::check(!wave || size >= 12, "a wave file holds at least its RIFF header");
    return 0;
}
