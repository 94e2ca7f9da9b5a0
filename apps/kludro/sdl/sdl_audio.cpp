#include "apps/kludro/sdl/sdl_audio.h"

#include "base/file_io.h"
#include "core/theme/media_judge.h"
#include "platform/media_sdl/mixer_settings.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace vnk::kludro {

namespace {
using theme::kMediaFileLimit;

// What the checker would say: the player only ever gets what it takes.
bool playerTakes(theme::MediaRole role, const std::string& bytes, const std::string& path) {
    const theme::MediaVerdict verdict = theme::judgeMedia(role, bytes);
    if (verdict.plays()) return true;
    std::fprintf(stderr, "Kludro.exe: cannot play the %s %s: it %s\n",
                 role == theme::MediaRole::Music ? "music" : "sound", path.c_str(), verdict.message.c_str());
    return false;
}
using media_sdl::mixerVolume;
}  // namespace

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

void SdlAudio::loadMusic(const std::string& path) {
    if (!open_ || path.empty()) return;
    // Read by the kit's own reader, never by the mixer: a pipe or a device
    // named by a theme must not hang the game.
    base::FileContents file = base::readFileBytes(path, kMediaFileLimit);
    if (!file.ok() || file.longer) {
        std::fprintf(stderr, "Kludro.exe: cannot play the music %s: not a readable file\n", path.c_str());
        return;
    }
    if (!playerTakes(theme::MediaRole::Music, file.bytes, path)) return;
    musicBytes_ = std::move(file.bytes);  // the mixer reads the music from here while it plays
    // The stream stays ours to close: the mixer's failure paths do not all free it.
    musicSource_ = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
    music_ = musicSource_ ? Mix_LoadMUS_RW(musicSource_, 0) : nullptr;
    if (!music_) {
        std::fprintf(stderr, "Kludro.exe: cannot play the music %s: %s\n", path.c_str(), Mix_GetError());
        if (musicSource_) SDL_RWclose(musicSource_);
        musicSource_ = nullptr;
    }
}

void SdlAudio::loadSound(game::GameSound sound, const std::string& path) {
    if (!open_ || path.empty()) return;
    const base::FileContents file = base::readFileBytes(path, kMediaFileLimit);
    if (!file.ok() || file.longer) {
        std::fprintf(stderr, "Kludro.exe: cannot play the sound %s: not a readable file\n", path.c_str());
        return;
    }
    if (!playerTakes(theme::MediaRole::Sound, file.bytes, path)) return;
    // A sound is copied whole into its chunk, so its stream can go at once.
    SDL_RWops* source = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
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
