#pragma once

#include "core/theme/media_judge.h"

namespace vnk::media_sdl {

// The game's player (SDL2_mixer) loading music or a sound exactly as the game
// does, in a child process with no sound device (the dummy driver), bounded
// in memory and time: a file that makes the library hang or grow is an
// answer too, not the caller's end. Installs itself while it lives.
class SdlMediaJudge : public theme::MediaJudge {
public:
    SdlMediaJudge();
    ~SdlMediaJudge() override;
    SdlMediaJudge(const SdlMediaJudge&) = delete;
    SdlMediaJudge& operator=(const SdlMediaJudge&) = delete;

    theme::PlayerAnswer load(theme::MediaRole role, std::string_view bytes) override;

    // What a load may take before it is stopped.
    static constexpr int kSeconds = 10;
    static constexpr long kMegabytes = 512;

private:
    theme::MediaJudge* previous_ = nullptr;
};

}  // namespace vnk::media_sdl
