#pragma once

#include "core/settings/game_folder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vnk::game {

// One listed game.
struct ScoreEntry {
    std::int64_t score = 0;
    std::string name;   // empty in lists written before names
    int lines = -1;     // lines cleared; -1 in lists written before lines
    std::string date;   // the day it ended, "2024-05-31"; empty before dates
};

// A theme's list, best first.
struct ThemeScores {
    std::string theme;  // as first written
    std::vector<ScoreEntry> entries;
};

// The ten best scores of each theme, kept in a text file of the game's own in
// the game folder, one line a score, a theme's lines together, best first:
//   SCORE THEME<tab>NAME<tab>LINES<tab>DATE
// where THEME and NAME hold any bytes, a backslash, tab, line break, carriage
// return or other control byte written as \\ \t \n \r or \xHH, so what is read
// back is exactly what was written. Lists written before lines and dates
// hold "SCORE THEME" or "SCORE THEME<tab>NAME" lines, taken as they stand
// (no escapes), and entries of that kind are written back the same way.
// Theme names are compared without regard to ASCII case. Games of 0 points
// are not listed.
class HighScores {
public:
    static constexpr std::size_t kKept = 10;
    static constexpr const char* kFileName = settings::GameFolder::kScores;
    // A list of best scores is a few kilobytes; anything larger is not one.
    static constexpr std::size_t kFileLimit = 1024 * 1024;
    // How long a game waits for another that is writing the file.
    static constexpr int kLockWaitMs = 3000;

    // Replaces the list with the file's. A missing file is an empty list.
    // False, with `why` set and the list left empty, for a file that cannot
    // be read whole: too large, not a file, or a line that is not a score's;
    // such a file must not be replaced. Linear in the file's length.
    bool read(const std::string& path, std::string& why);
    // All or nothing: written beside the old file, then put in its place.
    bool write(const std::string& path) const;

    // What a game that ended made of the file.
    struct Recorded {
        bool saved = false;
        std::optional<std::size_t> place;  // in its theme's list
        std::vector<ScoreEntry> best;      // the theme's list as it now stands
        std::string why;                   // when not saved
    };
    // Adds a game to the file under its lock: read afresh, the game added,
    // written back, so games ending together in other windows all keep their
    // scores. A file that cannot be read whole is left exactly as it was.
    static Recorded record(const std::string& path, const std::string& theme, const ScoreEntry& entry);

    // Every theme's list, in the order the file gave them.
    const std::vector<ThemeScores>& themes() const { return themes_; }
    // Best first.
    std::vector<ScoreEntry> best(const std::string& theme) const;
    // Where a score would stand in the theme's list (0 the best), or nothing
    // when it would not be listed.
    std::optional<std::size_t> placeOf(const std::string& theme, std::int64_t score) const;
    // Adds a finished game; its place when it made the theme's ten best.
    std::optional<std::size_t> add(const std::string& theme, std::int64_t score, const std::string& name = {});
    std::optional<std::size_t> add(const std::string& theme, const ScoreEntry& entry);

private:
    ThemeScores* find(const std::string& theme);
    const ThemeScores* find(const std::string& theme) const;

    std::vector<ThemeScores> themes_;  // in the order they came
    std::unordered_map<std::string, std::size_t> index_;  // lower-case name -> themes_
};

// Today's date as the scores file keeps it, "2024-05-31", in local time.
std::string todaysDate();

}  // namespace vnk::game
