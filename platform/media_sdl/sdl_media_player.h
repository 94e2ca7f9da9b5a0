#pragma once

#include "core/theme/media_player.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace vnk::media_sdl {

// The game's player (SDL2_mixer), opened as the game opens it, playing in
// this process: the mixer plays on a thread of its own, so nothing waits on
// it. The library is opened when a file is first loaded, the sound device
// then too, until close(). Slots 0 to 15; a sound's slot is its channel.
class SdlMediaPlayer : public theme::MediaPlayer {
public:
    static constexpr int kSlots = 16;

    SdlMediaPlayer();
    ~SdlMediaPlayer() override;
    SdlMediaPlayer(const SdlMediaPlayer&) = delete;
    SdlMediaPlayer& operator=(const SdlMediaPlayer&) = delete;

    base::Status load(int slot, theme::MediaRole role, std::string bytes) override;
    void play(int slot, int volume) override;
    void stop(int slot) override;
    bool playing(int slot) const override;
    void close() override;

private:
    struct Slot;
    base::Status loadSlot(int slot, theme::MediaRole role, std::string bytes);
    void release(Slot& slot);
    base::Status openDevice();

    mutable std::mutex mutex_;
    std::map<int, std::unique_ptr<Slot>> slots_;
    bool open_ = false;
    int musicSlot_ = -1;  // the slot whose music the mixer holds, if any
};

}  // namespace vnk::media_sdl
