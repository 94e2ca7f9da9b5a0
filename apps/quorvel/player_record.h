#pragma once

#include "core/game/high_scores.h"

#include <string>

namespace vnk::quorvel {

// The player's own record on each theme, as the game keeps it in its scores
// file (through the core's one reader of that file).
class PlayerRecord {
public:
    // Reads the file again. One that cannot be read leaves no record and says
    // nothing: the launcher shows no record rather than an error.
    void read(const std::string& path);

    // "Best score: 48210 by ANNA" (without a name when the game kept none),
    // "No score yet" for a theme never scored on, "" when the file could not be read.
    std::string lineFor(const std::string& themeName) const;

private:
    game::HighScores scores_;
    bool readable_ = false;
};

}  // namespace vnk::quorvel
