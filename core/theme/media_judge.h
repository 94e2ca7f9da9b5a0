#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vnk::theme {

// What the game's player will do with a theme's music or sound. The game
// asks before it hands any bytes to its player, and the checker asks the
// same, so the two cannot tell a theme maker different things.

enum class MediaRole { Music, Sound };

// The game reads no music or sound file larger than this.
inline constexpr std::size_t kMediaFileLimit = 64 * 1024 * 1024;

// The player's own answer, from its library loading the bytes as the game
// loads them.
struct PlayerAnswer {
    enum class Outcome { Plays, Refuses, NoAnswer } outcome = Outcome::NoAnswer;
    std::string musicType;  // music the player took: "module", "OGG", "MP3", "MIDI"...
    std::string error;      // why it refused, or why there was no answer
};

// A service over the game's player library, installed by the programs.
class MediaJudge {
public:
    virtual ~MediaJudge() = default;
    virtual PlayerAnswer load(MediaRole role, std::string_view bytes) = 0;
};

// The program-wide judge; nullptr when none is installed.
MediaJudge* mediaJudge();
void setMediaJudge(MediaJudge* judge);

struct MediaVerdict {
    enum class Kind { Plays, PlaysWithWarning, Refused } kind = Kind::Plays;
    std::string message;  // one line, after the file's name; empty when it plays
    bool plays() const { return kind != Kind::Refused; }
};

// The verdict on a file's whole contents: a sound must be a RIFF/WAVE file
// and music a module (MOD, S3M, MTM and XM; another kind the player takes is a
// warning), both refused before the player sees them otherwise; then the
// player's answer. Without a judge installed, the header tests alone.
MediaVerdict judgeMedia(MediaRole role, std::string_view bytes);

}  // namespace vnk::theme
