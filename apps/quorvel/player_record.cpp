/*
 * Reads the scores file into a one-line summary of the best score on each theme, and keeps only
 * whether the last read succeeded.
 */
#include "apps/quorvel/player_record.h"

namespace vnk::quorvel {

void PlayerRecord::read(const std::string& path) {
    std::string why;
    // The reason the read failed is dropped unread.
    readable_ = scores_.read(path, why);
}

std::string PlayerRecord::lineFor(const std::string& themeName) const {
    if (!readable_) return {};
    const std::vector<game::ScoreEntry> best = scores_.best(themeName);
    if (best.empty()) return "No score yet";
    std::string line = "Best score: " + std::to_string(best.front().score);
    if (!best.front().name.empty()) line += " by " + best.front().name;
    return line;
}

}  // namespace vnk::quorvel
