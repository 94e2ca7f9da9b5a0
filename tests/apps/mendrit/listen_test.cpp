#include "apps/mendrit/shell/command_ids.h"
#include "platform/media_sdl/sdl_media_player.h"
#include "tests/apps/mendrit/editor_fixture.h"
#include "tests/support/media_bytes.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

namespace vnk::mendrit::testing {
namespace {

using namespace std::chrono_literals;

// A module that sounds at once: one note of a looped square-wave sample, in
// a song one row long (a pattern break ends it), so it ends every 20 ms
// unless it is played over and over.
std::vector<std::uint8_t> soundingModule() {
    std::vector<std::uint8_t> bytes = vnk::testing::modBytes();
    bytes[20 + 29] = 16;  // the sample loops whole
    for (int i = 0; i < 32; ++i) bytes[2108 + i] = i < 16 ? 0x40 : 0xC0;
    const std::size_t row0 = 1084;
    bytes[row0 + 1] = 214;   // channel 1: period 214
    bytes[row0 + 2] = 0x1F;  // sample 1, set speed...
    bytes[row0 + 3] = 0x01;  // ...to one tick a row
    bytes[row0 + 6] = 0x0D;  // channel 2: pattern break
    return bytes;
}

// 16-bit stereo at the game's rate: a square wave of `amplitude` for 0.1 s.
std::vector<std::uint8_t> squareWave(std::int16_t amplitude) {
    constexpr std::uint32_t kFrames = 4410;
    std::vector<std::uint8_t> bytes(44 + kFrames * 4);
    const auto put = [&](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    std::memcpy(bytes.data(), "RIFF", 4);
    put(4, static_cast<std::uint32_t>(bytes.size() - 8), 4);
    std::memcpy(bytes.data() + 8, "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);                // PCM
    put(22, 2, 2);                // stereo
    put(24, 44100, 4);
    put(28, 44100 * 4, 4);
    put(32, 4, 2);
    put(34, 16, 2);
    std::memcpy(bytes.data() + 36, "data", 4);
    put(40, kFrames * 4, 4);
    for (std::uint32_t f = 0; f < kFrames; ++f) {
        const auto value = static_cast<std::uint16_t>((f / 50) % 2 ? -amplitude : amplitude);
        put(44 + f * 4, value, 2);
        put(46 + f * 4, value, 2);
    }
    return bytes;
}

// The player writes what it plays to a file (SDL's disk driver) in real time.
class ListenTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        shell->player = &player;
        createTheme("Ears");
        const std::string themeFolder = startupFolder + "/themes/Ears/";
        writeBytes(themeFolder + "loop.mod", soundingModule());
        writeBytes(themeFolder + "bad.wav", vnk::testing::modBytes());  // a module under a wave's name
        const std::string names[] = {"loop.mod", "place.wav", "lines.wav", "four.wav", "level.wav", "bad.wav"};
        for (int row = 1; row <= 4; ++row) writeBytes(themeFolder + names[row], squareWave(kAmplitudes[row]));
        auto fields = theme().names.fields();
        for (int row = 0; row < 6; ++row) *fields[theme::kMusicField + static_cast<std::size_t>(row)] = names[row];
        theme().setSoundVolume(48);
        backend.clearRecords();
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }

    static int id(int row, int part) { return kListenFirstRow + row * kListenRowStep + part; }

    void waitUntilQuiet(int slot) {
        for (int i = 0; i < 500 && player.playing(slot); ++i) std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(player.playing(slot)) << "slot " << slot;
    }

    // How often each sample value came out.
    std::map<int, int> heard() const {
        const std::vector<std::uint8_t> bytes = readBytes(output);
        std::map<int, int> counts;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            ++counts[static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8))];
        }
        return counts;
    }

    static int loudest(const std::map<int, int>& counts) {
        int peak = 0;
        for (const auto& [value, count] : counts) peak = std::max(peak, std::abs(value));
        return peak;
    }

    // Music, then Place Block, 1,2,3 Lines, Kludro, Change Level: each sound of its own loudness.
    static constexpr std::int16_t kAmplitudes[] = {0, 4000, 6000, 8000, 10000};
    std::string output = folder.path() + "/heard.raw";
    media_sdl::SdlMediaPlayer player;
};

TEST_F(ListenTest, EveryFileComesOutAtTheThemesVolumesAndARefusedOneShowsWhy) {
    theme().setMusicVolume(64);
    backend.scriptDialog([&](DialogDriver& d) {
        gui::Dialog& dialog = d.dialog();
        EXPECT_EQ(dialog.text(kListenVolumes), "At the theme's starting volumes: music 64, sounds 48 (of 64).");
        EXPECT_EQ(dialog.text(id(0, kListenFinding)), "Judging...");
        backend.runPostedWork();  // judged, then loaded
        EXPECT_EQ(dialog.text(id(0, kListenFile)), "loop.mod");
        EXPECT_EQ(dialog.text(id(5, kListenFinding)), "error: gameOverSound: \"bad.wav\" is not a wave file");
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(dialog.text(id(row, kListenFinding)), "") << row;
            EXPECT_TRUE(dialog.isEnabled(id(row, kListenPlay))) << row;
        }
        EXPECT_FALSE(dialog.isEnabled(id(5, kListenPlay)));
        d.click(id(5, kListenPlay));

        for (int row = 1; row <= 4; ++row) {
            d.click(id(row, kListenPlay));
            EXPECT_TRUE(player.playing(row));
            waitUntilQuiet(row);
        }
        // Played over and over: the one-row song ends every 20 ms.
        d.click(id(0, kListenPlay));
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(player.playing(0));
        d.click(id(0, kListenStop));
        EXPECT_FALSE(player.playing(0));
        d.click(id(0, kListenPlay));
        std::this_thread::sleep_for(100ms);
        d.click(gui::kIdOk);
    });
    ASSERT_TRUE(window->clickMenu(kCmdListen));
    EXPECT_EQ(backend.dialogs()[0].refused,
              std::vector<std::string>{"click " + std::to_string(id(5, kListenPlay)) + " (disabled)"});
    EXPECT_FALSE(player.playing(0)) << "closing stops the music";

    const std::map<int, int> counts = heard();
    // Each sound whole at 48 of 64: three quarters of its loudness, both ways, both channels.
    for (int row = 1; row <= 4; ++row) {
        const int level = kAmplitudes[row] * 3 / 4;
        const auto at = [&](int value) { return counts.count(value) ? counts.at(value) : 0; };
        EXPECT_GE(at(level) + at(-level), 8000) << "sound " << row << " at " << level;
    }

    // The music alone, at the theme's volume and at half of it.
    const auto musicPeak = [&](int volume) {
        theme().setMusicVolume(static_cast<std::uint32_t>(volume));
        backend.scriptDialog([&](DialogDriver& d) {
            backend.runPostedWork();
            d.click(id(0, kListenPlay));
            std::this_thread::sleep_for(200ms);
            d.click(gui::kIdOk);
        });
        EXPECT_TRUE(window->clickMenu(kCmdListen));
        return loudest(heard());
    };
    // The module player's volume is not linear (1.5 times as loud here): the
    // figure is its own, as in the game; what counts is that the volume is the theme's.
    const int full = musicPeak(64);
    const int half = musicPeak(32);
    EXPECT_GT(half, 0);
    EXPECT_GT(full, half * 1.3) << full << " against " << half;
    EXPECT_LT(full, half * 2.5) << full << " against " << half;
}

}  // namespace
}  // namespace vnk::mendrit::testing
