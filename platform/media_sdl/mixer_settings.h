#pragma once

#include <SDL_mixer.h>

#include <algorithm>

namespace vnk::media_sdl {

// How the game opens its player; the judge opens it the same way, so a file
// is converted to what the game's mixer takes.
inline constexpr int kMixerRate = 44100;
inline constexpr Uint16 kMixerFormat = AUDIO_S16SYS;
inline constexpr int kMixerChannels = 2;
inline constexpr int kMixerChunk = 1024;
inline constexpr int kMixerInit = MIX_INIT_MOD;

// A theme's volumes run 0 to 64, the mixer's 0 to 128.
inline int mixerVolume(int themeVolume) { return std::clamp(themeVolume, 0, 64) * MIX_MAX_VOLUME / 64; }

}  // namespace vnk::media_sdl
