#include "core/game/high_scores.h"

#include "platform/system/ascii_case.h"
#include "platform/system/file_io.h"

#include <algorithm>
#include <sstream>

namespace vnk::kludro {

namespace {

constexpr std::size_t kScoresFileLimit = 1024 * 1024;

bool sameTheme(const std::string& a, const std::string& b) { return platform::asciiLower(a) == platform::asciiLower(b); }

}  // namespace

void HighScores::read(const std::string& path) {
    entries_.clear();
    // A list of best scores is a few kilobytes; anything else is not one.
    const platform::FileContents file = platform::readFileBytes(path, kScoresFileLimit);
    if (!file.ok() || file.longer) return;
    std::istringstream in(file.bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        long score = -1;
        fields >> score;
        std::string theme;
        std::getline(fields >> std::ws, theme);
        if (!fields.fail() && score >= 0 && score <= 2147483647L && !theme.empty()) {
            add(theme, static_cast<int>(score));
        }
    }
}

bool HighScores::write(const std::string& path) const {
    std::string text;
    for (const auto& [theme, score] : entries_) text += std::to_string(score) + " " + theme + "\n";
    // The old list stays whole until the new one is complete on disk.
    return platform::replaceFile(path, text);
}

std::vector<int> HighScores::best(const std::string& theme) const {
    std::vector<int> scores;
    for (const auto& [name, score] : entries_) {
        if (sameTheme(name, theme)) scores.push_back(score);
    }
    return scores;
}

bool HighScores::add(const std::string& theme, int score) {
    // Entries of a theme stay best first; an equal score goes after the older one.
    // A theme's entries stay together, so the file reads theme by theme.
    auto at = entries_.end();
    std::size_t better = 0;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!sameTheme(it->first, theme)) continue;
        if (it->second < score) {
            at = it;
            break;
        }
        ++better;
        at = std::next(it);
    }
    if (better >= kKept) return false;
    entries_.insert(at, {theme, score});
    // Drop the theme's eleventh.
    std::size_t seen = 0;
    for (auto e = entries_.begin(); e != entries_.end();) {
        if (sameTheme(e->first, theme) && ++seen > kKept) {
            e = entries_.erase(e);
        } else {
            ++e;
        }
    }
    return true;
}

}  // namespace vnk::kludro
