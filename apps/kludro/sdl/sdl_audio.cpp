#include "apps/kludro/sdl/sdl_audio.h"

#include "platform/media_sdl/mixer_settings.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace vnk::kludro {

using media_sdl::mixerVolume;

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music_) Mix_FreeMusic(music_);
    if (musicSource_) SDL_RWclose(musicSource_);
    for (Mix_Chunk* chunk : sounds_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "Kludro.exe: no sound device, playing silently: %s\n", SDL_GetError());
        return false;
    }
    Mix_Init(media_sdl::kMixerInit);
    if (Mix_OpenAudio(media_sdl::kMixerRate, media_sdl::kMixerFormat, media_sdl::kMixerChannels,
                      media_sdl::kMixerChunk) != 0) {
        std::fprintf(stderr, "Kludro.exe: no sound device, playing silently: %s\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(8);
    open_ = true;
    return true;
}

void SdlAudio::loadMusic(std::string bytes, const std::string& path) {
    if (!open_ || bytes.empty()) return;
    musicBytes_ = std::move(bytes);  // the mixer reads the music from here while it plays
    // The stream stays ours to close: the mixer's failure paths do not all free it.
    musicSource_ = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
    music_ = musicSource_ ? Mix_LoadMUS_RW(musicSource_, 0) : nullptr;
    if (!music_) {
        std::fprintf(stderr, "Kludro.exe: cannot play the music %s: %s\n", path.c_str(), Mix_GetError());
        if (musicSource_) SDL_RWclose(musicSource_);
        musicSource_ = nullptr;
    }
}

void SdlAudio::loadSound(game::GameSound sound, const std::string& bytes, const std::string& path) {
    if (!open_ || bytes.empty()) return;
    // A sound is copied whole into its chunk, so its stream can go at once.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (source) SDL_RWclose(source);
    if (!chunk) std::fprintf(stderr, "Kludro.exe: cannot play the sound %s: %s\n", path.c_str(), Mix_GetError());
    sounds_[static_cast<std::size_t>(sound)] = chunk;
}

void SdlAudio::setVolumes(int music, int sounds) {
    musicVolume_ = mixerVolume(music);
    if (!open_) return;
    Mix_VolumeMusic(musicVolume_);
    Mix_Volume(-1, mixerVolume(sounds));
}

void SdlAudio::startMusic() {
    if (open_ && music_) Mix_PlayMusic(music_, -1);
}

void SdlAudio::setMusicPaused(bool paused) {
    musicPaused_ = paused;
    haltMusic(musicPaused_ || musicMuted_);
}

void SdlAudio::setMusicMuted(bool muted) {
    musicMuted_ = muted;
    haltMusic(musicPaused_ || musicMuted_);
}

void SdlAudio::haltMusic(bool halt) {
    // Asked every frame: the mixer hears only of a change. Muted music is
    // paused, not turned down: at volume 0 a module still sounds faintly.
    if (halt == musicHalted_) return;
    musicHalted_ = halt;
    if (!open_ || !music_) return;
    if (halt) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

void SdlAudio::play(game::GameSound sound) {
    if (!open_) return;
    if (Mix_Chunk* chunk = sounds_[static_cast<std::size_t>(sound)]) Mix_PlayChannel(-1, chunk, 0);
}

}  // namespace vnk::kludro
