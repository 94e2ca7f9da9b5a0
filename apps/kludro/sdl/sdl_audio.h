#pragma once

#include "core/game/game_events.h"

#include <SDL_mixer.h>

#include <array>
#include <string>

namespace vnk::kludro {

// The theme's music and five sounds on SDL_mixer. Without a sound device it
// stays closed and every call does nothing, so the game plays silently.
class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the sound device; false (one line on standard error) when there is none.
    bool open();

    // Bytes the judge let through (GameMedia); empty: nothing plays there.
    // `path` names the file in a message when the player fails after all.
    void loadMusic(std::string bytes, const std::string& path);
    void loadSound(game::GameSound sound, const std::string& bytes, const std::string& path);

    // Volumes on the theme's scale, 0 to 64.
    void setVolumes(int music, int sounds);
    // The music from its start, over and over.
    void startMusic();
    void setMusicPaused(bool paused);
    void setMusicMuted(bool muted);
    void play(game::GameSound sound);

private:
    void haltMusic(bool halt);

    bool open_ = false;
    std::string musicBytes_;  // the music file, read whole
    SDL_RWops* musicSource_ = nullptr;
    Mix_Music* music_ = nullptr;
    std::array<Mix_Chunk*, game::kGameSoundCount> sounds_{};
    int musicVolume_ = MIX_MAX_VOLUME;
    bool musicMuted_ = false;
    bool musicPaused_ = false;
    bool musicHalted_ = false;
};

}  // namespace vnk::kludro
