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
    std::string name;  // empty in lists written before names
};

// The ten best scores of each theme, kept in a text file of the game's own in
// the game folder: one line a score, "SCORE THEME" or "SCORE THEME<tab>NAME",
// best first per theme, a theme's lines together. Theme names are compared
// without regard to ASCII case. Games of 0 points are not listed.
class HighScores {
public:
    static constexpr std::size_t kKept = 10;
    static constexpr const char* kFileName = settings::GameFolder::kScores;
    // A list of best scores is a few kilobytes; anything larger is not one.
    static constexpr std::size_t kFileLimit = 1024 * 1024;

    // Replaces the list with the file's. A missing file is an empty list.
    // False, with `why` set and the list left empty, for a file that cannot
    // be read whole: too large, not a file, or a line that is not a score's;
    // such a file must not be replaced. Linear in the file's length.
    bool read(const std::string& path, std::string& why);
    // All or nothing: written beside the old file, then put in its place.
    bool write(const std::string& path) const;

    // Best first.
    std::vector<ScoreEntry> best(const std::string& theme) const;
    // Where a score would stand in the theme's list (0 the best), or nothing
    // when it would not be listed.
    std::optional<std::size_t> placeOf(const std::string& theme, std::int64_t score) const;
    // Adds a finished game; its place when it made the theme's ten best.
    std::optional<std::size_t> add(const std::string& theme, std::int64_t score, const std::string& name = {});

private:
    struct Theme {
        std::string name;  // as first written
        std::vector<ScoreEntry> entries;
    };
    Theme* find(const std::string& theme);
    const Theme* find(const std::string& theme) const;
    void insert(Theme& theme, ScoreEntry entry, std::size_t place);

    std::vector<Theme> themes_;  // in the order they came
    std::unordered_map<std::string, std::size_t> index_;  // lower-case name -> themes_
};

}  // namespace vnk::game
