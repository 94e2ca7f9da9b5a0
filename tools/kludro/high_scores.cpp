/*
 * Keeps a list of (theme, score) entries with at most kKept for each theme; theme names are
 * compared with ASCII letters folded to lower case. read parses "score theme" lines through add,
 * so order and limits are enforced again on load. write replaces the file through a temporary file
 * and a rename, and best returns a theme's scores in list order, best first.
 */
#include "tools/kludro/high_scores.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace vnk::kludro {

namespace {

std::string folded(std::string text) {
    for (char& c : text) {
        // Only A to Z are folded, whatever the locale, so "Ice" and "ICE" share one set of
        // entries.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool sameTheme(const std::string& a, const std::string& b) { return folded(a) == folded(b); }

}  // namespace

void HighScores::read(const std::string& path) {
    entries_.clear();
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        long score = -1;
        // A line that does not start with a number sets the fail state and is skipped; the theme
        // is the rest of the line after blanks, so a name may contain spaces.
        fields >> score;
        std::string theme;
        std::getline(fields >> std::ws, theme);
        // Scores outside 0 to 2147483647 and lines with no theme are skipped.
        if (!fields.fail() && score >= 0 && score <= 2147483647L && !theme.empty()) {
            add(theme, static_cast<int>(score));
        }
    }
}

bool HighScores::write(const std::string& path) const {
    std::string text;
    for (const auto& [theme, score] : entries_) text += std::to_string(score) + " " + theme + "\n";
    // The old list stays whole until the new one is complete on disk.
    const std::string temp = path + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write error or a zero-byte write ends the loop; the shortfall then makes ok false.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == text.size() && ::fsync(fd) == 0;
    // On any failure the temporary file is removed and the old list stays in place.
    if (::close(fd) != 0 || !ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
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
    // When kKept entries already beat or tie the score, nothing changes and false is returned.
    if (better >= kKept) return false;
    entries_.insert(at, {theme, score});
    // Drop the theme's eleventh.
    std::size_t seen = 0;
    for (auto e = entries_.begin(); e != entries_.end();) {
        // The theme's entries are counted in list order, and the group is sorted best first, so
        // those past kKept are its lowest.
        if (sameTheme(e->first, theme) && ++seen > kKept) {
            e = entries_.erase(e);
        } else {
            ++e;
        }
    }
    return true;
}

}  // namespace vnk::kludro
