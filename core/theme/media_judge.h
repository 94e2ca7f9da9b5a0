#pragma once

#include "core/theme/media_budget.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::theme {

// What the game's player will do with a theme's music or sounds. The game
// asks before it hands any bytes to its player, and the checker asks the
// same, so the two cannot tell a theme maker different things.

struct MediaFile {
    MediaRole role = MediaRole::Sound;
    std::string_view bytes;  // the whole file, as the game reads it
};

// The player's own answer, from its library loading the bytes as the game
// loads them.
struct PlayerAnswer {
    enum class Outcome {
        Plays,
        Refuses,     // the player's library will not take it
        OverBudget,  // it would take more than the game gives it
        NoAnswer,    // the judge could not say: it died, ran out of time or never started
    } outcome = Outcome::NoAnswer;
    std::string musicType;            // music the player took: "module", "OGG", "MP3", "MIDI"...
    std::string error;                // why it refused, or why there was no answer
    std::uint64_t heldBytes = 0;      // what the player holds for it; 0 when not known
    std::uint64_t milliseconds = 0;   // how long a sound lasts
};

// The game's player, asked by a program of its own (the programs build one
// and hand it to the checker; tests may give another).
class MediaJudge {
public:
    virtual ~MediaJudge() = default;
    // One answer a file, in order, all from one run of the player.
    virtual std::vector<PlayerAnswer> load(const std::vector<MediaFile>& files) = 0;
};

struct MediaVerdict {
    enum class Kind { Plays, PlaysWithWarning, Refused } kind = Kind::Plays;
    std::string message;  // one line, after the file's name; empty when it plays
    bool plays() const { return kind != Kind::Refused; }
};

// The verdict on each file's whole contents: a sound must be a RIFF/WAVE file
// and music a module (MOD, S3M, MTM and XM; another kind the player takes is a
// warning), both refused before the player sees them otherwise, as is a file
// past its budget; the judge is asked once about the rest.
std::vector<MediaVerdict> judgeMedia(MediaJudge& judge, const std::vector<MediaFile>& files);

// "is a sound of 340 s; sounds may last at most 30 s" and the like, from an
// answer past the budget.
std::string overBudgetText(MediaRole role, const PlayerAnswer& answer);

}  // namespace vnk::theme
