#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vnk::theme {

enum class MediaRole { Music, Sound };

// What the game gives a theme's music and each of its five sounds. The game
// reads no larger file, and the judge refuses a file whose player would hold
// more or play longer, so a theme that checks clean plays within the game's
// memory. The judge, the checker and the game all read this one table.
struct MediaBudget {
    std::size_t fileBytes;     // the file as read
    std::size_t heldBytes;     // what the player holds for it once loaded
    int seconds;               // how long it may last; 0: no bound
    const char* plural;        // "music", "sounds": for the messages
};

// The game's mixer: 44.1 kHz, two channels of 16 bits. A sound is held
// converted to that, so its length fixes what it holds.
inline constexpr std::size_t kMixerBytesPerSecond = 44100 * 2 * 2;

// Music is made from its module as it plays: its length costs nothing, what
// the player unpacks of it does.
inline constexpr MediaBudget kMusicBudget{12u << 20, 24u << 20, 0, "music"};
inline constexpr MediaBudget kSoundBudget{4u << 20, 20 * kMixerBytesPerSecond, 20, "sounds"};

constexpr const MediaBudget& mediaBudget(MediaRole role) {
    return role == MediaRole::Music ? kMusicBudget : kSoundBudget;
}

// The judge's own bounds: the time one file may take, and the memory it may
// take on top of what it holds at its start (the largest file, what its
// player holds of it, and room for the conversion between the two).
inline constexpr int kJudgeSecondsPerFile = 10;
inline constexpr std::size_t kJudgeMemoryBytes = kMusicBudget.fileBytes + 3 * kMusicBudget.heldBytes + (64u << 20);

// "340 s", "30.4 s"
std::string secondsText(std::uint64_t milliseconds);
// "40 MB", "1.5 MB"
std::string megabytesText(std::uint64_t bytes);

}  // namespace vnk::theme
