#pragma once

#include "base/status.h"
#include "core/theme/media_judge.h"

#include <string>

namespace vnk::theme {

// The game's player as the editor plays through it, so a maker hears music
// and sounds exactly as the game will play them. A slot holds one file:
// music loops until stopped, a sound plays once. Every call may come from
// any thread; a load can take a while and belongs off the window's thread.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // Readies the bytes (which the judge has passed) in the slot, opening the
    // sound device on first use; what the slot held goes. An error when there
    // is no device or the player does not take the bytes.
    virtual base::Status load(int slot, MediaRole role, std::string bytes) = 0;
    // From the start, at a volume on the theme's scale (0 to 64); another
    // music playing stops first.
    virtual void play(int slot, int volume) = 0;
    virtual void stop(int slot) = 0;
    virtual bool playing(int slot) const = 0;
    // Everything stops, every slot is let go and the sound device is given
    // back (the game, started next, may want it).
    virtual void close() = 0;
};

}  // namespace vnk::theme
