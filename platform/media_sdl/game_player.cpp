#include "platform/media_sdl/game_player.h"

#include "core/theme/media_check.h"
#include "platform/media_sdl/mixer_settings.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator, which mallinfo2 does not see.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <cstdint>
#include <cstring>

namespace vnk::media_sdl {

namespace {

using theme::PlayerAnswer;

static_assert(theme::kMixerBytesPerSecond ==
                  static_cast<std::size_t>(kMixerRate) * kMixerChannels * (SDL_AUDIO_BITSIZE(kMixerFormat) / 8),
              "the budgets count a sound's bytes as the game's mixer holds them");

const char* musicTypeName(Mix_MusicType type) {
    switch (type) {
    case MUS_MOD: return "module";
    case MUS_OGG: return "OGG";
    case MUS_MP3: return "MP3";
    case MUS_MID: return "MIDI";
    case MUS_FLAC: return "FLAC";
    case MUS_WAV: return "wave";
    case MUS_OPUS: return "Opus";
    default: return "other";
    }
}

// What the heap holds now, to tell what the player keeps of a file.
std::uint64_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

PlayerAnswer over(std::uint64_t held, std::uint64_t ms) {
    PlayerAnswer answer;
    answer.outcome = PlayerAnswer::Outcome::OverBudget;
    answer.heldBytes = held;
    answer.milliseconds = ms;
    return answer;
}

// A load that failed for want of memory went past the judge's bound, which
// lies above the budget: the file needs more than the game gives it.
PlayerAnswer failed() {
    const std::string error = Mix_GetError();
    if (error.find("Out of memory") != std::string::npos) return over(0, 0);
    PlayerAnswer answer;
    answer.outcome = PlayerAnswer::Outcome::Refuses;
    answer.error = error;
    return answer;
}

PlayerAnswer loadMusic(std::string_view bytes) {
    const theme::MediaBudget& budget = theme::kMusicBudget;
    const std::uint64_t before = heapInUse();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* music = source ? Mix_LoadMUS_RW(source, 0) : nullptr;
    if (!music) {
        if (source) SDL_RWclose(source);
        return failed();
    }
    const std::uint64_t after = heapInUse();
    PlayerAnswer answer;
    answer.outcome = PlayerAnswer::Outcome::Plays;
    answer.musicType = musicTypeName(Mix_GetMusicType(music));
    answer.heldBytes = after > before ? after - before : 0;
    Mix_FreeMusic(music);
    SDL_RWclose(source);
    if (answer.heldBytes > budget.heldBytes) return over(answer.heldBytes, 0);
    return answer;
}

// The mixer loads a RIFF/WAVE sound with SDL's wave reader and converts it to
// its own format. The reading is done here as it does it; the conversion is
// built but not run: it fails only for want of memory, which the budget
// bounds, and what it gives follows from its ratio (running it would cost
// most of a theme's check).
PlayerAnswer loadSound(std::string_view bytes) {
    const theme::MediaBudget& budget = theme::kSoundBudget;
    const std::uint64_t limitMs = static_cast<std::uint64_t>(budget.seconds) * 1000;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // Too long by its header: never unpacked.
    if (const auto ms = theme::waveMilliseconds(data, bytes.size()); ms && *ms > limitMs) {
        return over(*ms * theme::kMixerBytesPerSecond / 1000, *ms);
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec wave{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!source || !SDL_LoadWAV_RW(source, 1, &wave, &samples, &length)) return failed();
    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, wave.format, wave.channels, wave.freq, kMixerFormat, kMixerChannels,
                                        kMixerRate);
    SDL_FreeWAV(samples);
    if (built < 0) return failed();
    // What the mixer keeps: whole frames of the source, converted.
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(SDL_AUDIO_BITSIZE(wave.format) / 8) * wave.channels;
    const std::uint64_t whole = frameBytes > 0 ? length / frameBytes * frameBytes : length;
    PlayerAnswer answer;
    answer.outcome = PlayerAnswer::Outcome::Plays;
    answer.heldBytes = built == 0 ? whole : static_cast<std::uint64_t>(static_cast<double>(whole) * cvt.len_ratio);
    answer.milliseconds = answer.heldBytes * 1000 / theme::kMixerBytesPerSecond;
    if (answer.milliseconds > limitMs || answer.heldBytes > budget.heldBytes) {
        return over(answer.heldBytes, answer.milliseconds);
    }
    return answer;
}

}  // namespace

bool openPlayerWithoutDevice(std::string& error) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    Mix_Init(kMixerInit);
    if (Mix_OpenAudio(kMixerRate, kMixerFormat, kMixerChannels, kMixerChunk) != 0) {
        error = Mix_GetError();
        return false;
    }
    return true;
}

PlayerAnswer loadAsTheGame(theme::MediaRole role, std::string_view bytes) {
    return role == theme::MediaRole::Music ? loadMusic(bytes) : loadSound(bytes);
}

}  // namespace vnk::media_sdl
