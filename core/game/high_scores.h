#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vnk::kludro {

// The ten best scores of each theme, kept in a text file of the game's own in
// the game folder: one line a score, "SCORE THEME", best first per theme.
// Theme names are compared without regard to ASCII case.
class HighScores {
public:
    static constexpr std::size_t kKept = 10;
    static constexpr const char* kFileName = "Kludro.scores";

    // A missing or unreadable file reads as no scores; lines that are not
    // "SCORE THEME" are left out.
    void read(const std::string& path);
    // All or nothing: written beside the old file, then put in its place.
    bool write(const std::string& path) const;

    // Best first.
    std::vector<int> best(const std::string& theme) const;
    // Adds a finished game's score; true when it made the theme's ten best.
    bool add(const std::string& theme, int score);

private:
    std::vector<std::pair<std::string, int>> entries_;
};

}  // namespace vnk::kludro
