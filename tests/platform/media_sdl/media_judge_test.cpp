// The checker's verdict on music and sounds (the judge program beside this
// test) beside the game's player loading the same bytes itself in this
// process, over files made here, one row a case found in the wild.
#include "core/theme/media_judge.h"
#include "platform/media_helper/helper_media_judge.h"
#include "platform/media_sdl/mixer_settings.h"
#include "tests/support/media_bytes.h"
#include "tools/samplegen/mod_writer.h"
#include "tools/samplegen/wave_sounds.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vnk::media_sdl {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putBe16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

// A playable module from the kit's own writer.
Bytes tuneModule() {
    std::string error;
    const std::optional<samplegen::Tune> tune = samplegen::parseTune(
        "title test\nspeed 6\npattern\nC-2 1 | E-2 2 | G-2 3 | ...\n...   | ...   | ...   | ...\norder 0\n", error);
    EXPECT_TRUE(tune) << error;
    return samplegen::writeModule(*tune);
}

Bytes withTag(Bytes mod, const char* tag) {
    std::memcpy(mod.data() + 1080, tag, 4);
    return mod;
}

// A 15-sample module: one short square sample, one note in pattern 0, the
// song's orders as given, patterns up to `patterns`, the rest of the 128
// orders filled with `spare`.
Bytes fifteenSampleModule(std::vector<int> orders, int patterns, int spare) {
    Bytes b(600, 0);
    std::memcpy(b.data(), "old", 3);
    putBe16(b, 20 + 22, 32);  // sample 1: 32 words
    b[20 + 25] = 64;          // volume
    putBe16(b, 20 + 28, 1);   // no loop
    b[470] = static_cast<std::uint8_t>(orders.size());
    b[471] = 120;
    for (int i = 0; i < 128; ++i) b[472 + i] = static_cast<std::uint8_t>(i < int(orders.size()) ? orders[i] : spare);
    for (int p = 0; p < patterns; ++p) {
        Bytes pattern(1024, 0);
        // Sample 1 at period 428 (C-2) on the first row.
        pattern[0] = 0x01, pattern[1] = 0xAC, pattern[2] = 0x10;
        b.insert(b.end(), pattern.begin(), pattern.end());
    }
    for (int i = 0; i < 64; ++i) b.push_back(i % 16 < 8 ? 0x40 : 0xC0);
    return b;
}

// A minimal Impulse Tracker module: one order, one empty pattern, one short sample.
Bytes itModule() {
    Bytes b(0xC0, 0);
    const auto le32 = [&](std::size_t at, std::size_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    std::memcpy(b.data(), "IMPM", 4);
    std::memcpy(b.data() + 4, "it test", 7);
    b[0x20] = 2;                     // orders
    b[0x24] = 1;                     // samples
    b[0x26] = 1;                     // patterns
    b[0x28] = 0x14, b[0x29] = 0x02;  // made by 2.14
    b[0x2A] = 0x14, b[0x2B] = 0x02;  // compatible with 2.14
    b[0x2C] = 1;                     // stereo
    b[0x30] = 128, b[0x31] = 48, b[0x32] = 6, b[0x33] = 125, b[0x34] = 128;
    for (int c = 0; c < 64; ++c) b[0x40 + c] = 32, b[0x80 + c] = 64;
    b.insert(b.end(), {0, 255});  // orders
    const std::size_t offsets = b.size();
    b.resize(b.size() + 8, 0);
    const std::size_t sampleAt = b.size();
    b.resize(b.size() + 0x50, 0);
    const std::size_t patternAt = b.size();
    b.resize(b.size() + 8 + 64, 0);  // 64 rows, each only its end
    const std::size_t dataAt = b.size();
    for (int i = 0; i < 64; ++i) b.push_back(i % 16 < 8 ? 0x40 : 0xC0);
    le32(offsets, sampleAt);
    le32(offsets + 4, patternAt);
    std::memcpy(b.data() + sampleAt, "IMPS", 4);
    b[sampleAt + 0x11] = 64, b[sampleAt + 0x12] = 1, b[sampleAt + 0x13] = 64;  // global volume, present, volume
    b[sampleAt + 0x2E] = 1;                                                    // signed
    le32(sampleAt + 0x30, 64);
    le32(sampleAt + 0x3C, 8363);
    le32(sampleAt + 0x48, dataAt);
    b[patternAt] = 64, b[patternAt + 2] = 64;
    return b;
}

Bytes midiFile() {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
}

Bytes oggStart() {
    Bytes b = {'O', 'g', 'g', 'S', 0, 2};
    b.resize(200, 0);
    return b;
}

struct WaveSpec {
    unsigned tag = 1, channels = 1, rate = 22050, align = 2, bits = 16;
    bool dataFirst = false;
    std::size_t chunkBefore = 0;
};

Bytes wave(WaveSpec s) {
    Bytes b;
    const auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    const auto le = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto data = [&] {
        tag("data");
        le(64, 4);
        b.resize(b.size() + 64, 0);
    };
    tag("RIFF");
    le(0, 4);
    tag("WAVE");
    if (s.chunkBefore) {
        tag("LIST");
        le(static_cast<std::uint32_t>(s.chunkBefore), 4);
        b.resize(b.size() + s.chunkBefore, 0);
    }
    if (s.dataFirst) data();
    tag("fmt ");
    le(16, 4);
    le(s.tag, 2), le(s.channels, 2), le(s.rate, 4), le(s.rate * s.align, 4), le(s.align, 2), le(s.bits, 2);
    if (!s.dataFirst) data();
    testing::putLe32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    return b;
}

// The game's player itself, in this process, on no device.
class Player {
public:
    Player() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ready_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && (Mix_Init(media_sdl::kMixerInit), true) &&
                 Mix_OpenAudio(media_sdl::kMixerRate, media_sdl::kMixerFormat, media_sdl::kMixerChannels,
                               media_sdl::kMixerChunk) == 0;
    }
    ~Player() {
        if (ready_) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool ready() const { return ready_; }

    // Music plays when the player takes it as a module; a sound when it loads.
    bool plays(theme::MediaRole role, const Bytes& bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (role == theme::MediaRole::Music) {
            Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
            const bool module = music && Mix_GetMusicType(music) == MUS_MOD;
            if (music) Mix_FreeMusic(music);
            return module;
        }
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
        if (chunk) Mix_FreeChunk(chunk);
        return chunk != nullptr;
    }

private:
    bool ready_ = false;
};

TEST(MediaJudge, CheckerAndPlayerAgreeOnEveryCase) {
    struct Row {
        const char* what;
        theme::MediaRole role;
        Bytes bytes;
        bool plays;           // what the game's player does
        const char* finding;  // the start of the checker's message, "" when it has none
    };
    const Bytes song = tuneModule();
    Bytes bigFifteen = fifteenSampleModule({0, 63}, 64, 0);
    const theme::MediaRole M = theme::MediaRole::Music;
    const theme::MediaRole S = theme::MediaRole::Sound;
    const Row rows[] = {
        {"a module of the kit's writer", M, song, true, ""},
        {"31 samples holding no data", M, testing::modBytes("FLT4", false), false, "is a module that holds no sound"},
        {"tag CD61", M, withTag(song, "CD61"), true, ""},
        {"tag EXO4", M, withTag(song, "EXO4"), true, ""},
        {"15 samples, 63 past the song's length", M, fifteenSampleModule({0}, 1, 63), true, ""},
        {"15 samples over 64 KiB playing pattern 63", M, bigFifteen, true, ""},
        {"IT", M, itModule(), true, "is an IT module: the game plays it, other players"},
        {"OGG", M, oggStart(), false, "is an OGG file, not a module"},
        {"MIDI", M, midiFile(), false, "is a MIDI file, not a module"},
        {"a wave as music", M, samplegen::placeBlockWave(), false, "is a wave file, not a module"},
        {"a wave's first four bytes as music", M, Bytes{'R', 'I', 'F', 'F'}, false, "is music the game cannot play"},
        {"16-bit PCM", S, samplegen::placeBlockWave(), true, ""},
        {"Vorbis in RIFF/WAVE", S, wave({.tag = 0x674F}), false,
         "is a wave the game cannot play: its format is Vorbis"},
        {"block alignment 0", S, wave({.align = 0}), false, "is a wave the game cannot play: its block alignment is 0"},
        {"64-bit float", S, wave({.tag = 3, .align = 8, .bits = 64}), false,
         "is a wave the game cannot play: its format is 64-bit float"},
        {"GSM 6.10", S, wave({.tag = 0x31, .align = 65, .bits = 0}), false,
         "is a wave the game cannot play: its format is GSM 6.10"},
        {"data before fmt", S, wave({.dataFirst = true}), false,
         "is a wave the game cannot play: its data chunk comes before"},
        {"0 channels", S, wave({.channels = 0}), false, "is a wave the game cannot play: it has 0 channels"},
        {"fmt after a 70 KB chunk", S, wave({.chunkBefore = 70'000}), true, ""},
        // Small low-rate waves, once refused as "Out of memory".
        {"8-bit 8 kHz, 40 frames", S, testing::pcmWave(8, 8000, 1, 40), true, ""},
        {"8-bit 4 kHz stereo, 1 frame", S, testing::pcmWave(8, 4000, 2, 1), true, ""},
        {"8-bit 5512 Hz, no frame", S, testing::pcmWave(8, 5512, 1, 0), true, ""},
        {"8-bit 11025 Hz, 20 s", S, testing::pcmWave(8, 11025, 1, 11025 * 20), true, ""},
    };
    // Every row in one run of the judge, as a theme's media are judged.
    std::vector<theme::MediaFile> files;
    for (const Row& row : rows) {
        files.push_back({row.role, std::string_view(reinterpret_cast<const char*>(row.bytes.data()), row.bytes.size())});
    }
    media_helper::HelperMediaJudge judge(media_helper::HelperMediaJudge::besideThisProgram());
    const std::vector<theme::MediaVerdict> verdicts = theme::judgeMedia(judge, files);
    Player player;
    ASSERT_TRUE(player.ready()) << Mix_GetError();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const theme::MediaVerdict& verdict = verdicts[i];
        const bool playerPlays = player.plays(row.role, row.bytes);
        EXPECT_EQ(verdict.plays(), playerPlays) << row.what << ": " << verdict.message;
        EXPECT_EQ(playerPlays, row.plays) << row.what << ": " << Mix_GetError();
        EXPECT_EQ(verdict.message.rfind(row.finding, 0), 0u) << row.what << ": " << verdict.message;
        EXPECT_EQ(verdict.message.empty(), std::string(row.finding).empty()) << row.what;
    }
}

// Past the game's budget the player would still take it, the game does not:
// refused with its figure, from the header before anything is unpacked.
TEST(MediaJudge, ASoundPastTheBudgetIsRefusedWithItsFigure) {
    const Bytes long8 = testing::pcmWave(8, 11025, 1, 11025 * 340);
    const Bytes just = testing::pcmWave(16, 22050, 2, 22050 * 20 + 2205);
    const std::vector<theme::MediaFile> files = {
        {theme::MediaRole::Sound, std::string_view(reinterpret_cast<const char*>(long8.data()), long8.size())},
        {theme::MediaRole::Sound, std::string_view(reinterpret_cast<const char*>(just.data()), just.size())},
    };
    media_helper::HelperMediaJudge judge(media_helper::HelperMediaJudge::besideThisProgram());
    const std::vector<theme::MediaVerdict> verdicts = theme::judgeMedia(judge, files);
    EXPECT_EQ(verdicts[0].message, "is a sound of 340 s; sounds may last at most 20 s");
    EXPECT_EQ(verdicts[1].message, "is a sound of 20.1 s; sounds may last at most 20 s");
    // The judge says the same when asked on its own.
    const std::vector<theme::PlayerAnswer> answers = judge.load(files);
    EXPECT_EQ(answers[0].outcome, theme::PlayerAnswer::Outcome::OverBudget);
    EXPECT_EQ(answers[0].milliseconds, 340'000u);
}

}  // namespace
}  // namespace vnk::media_sdl
