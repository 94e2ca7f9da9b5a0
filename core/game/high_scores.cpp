#include "core/game/high_scores.h"

#include "base/ascii_case.h"
#include "base/file_io.h"
#include "core/game/falling_blocks.h"
#include "core/game/player_name.h"

#include <algorithm>
#include <string_view>

namespace vnk::game {

namespace {

// "SCORE THEME" or "SCORE THEME<tab>NAME"; false for anything else.
bool parseLine(std::string_view line, std::int64_t& score, std::string_view& theme, std::string_view& name) {
    std::size_t i = 0;
    score = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        if (i == 18) return false;  // no score has this many digits
        score = score * 10 + (line[i] - '0');
        ++i;
    }
    if (i == 0 || i >= line.size() || line[i] != ' ') return false;
    const std::string_view rest = line.substr(i + 1);
    const std::size_t tab = rest.find('\t');
    theme = rest.substr(0, tab);
    name = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
    if (theme.empty()) return false;
    for (char c : theme) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    return name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), isNameCharacter);
}

}  // namespace

HighScores::Theme* HighScores::find(const std::string& theme) {
    const auto it = index_.find(base::asciiLower(theme));
    return it == index_.end() ? nullptr : &themes_[it->second];
}

const HighScores::Theme* HighScores::find(const std::string& theme) const {
    const auto it = index_.find(base::asciiLower(theme));
    return it == index_.end() ? nullptr : &themes_[it->second];
}

bool HighScores::read(const std::string& path, std::string& why) {
    themes_.clear();
    index_.clear();
    const base::FileContents file = base::readFileBytes(path, kFileLimit);
    if (file.status == base::ReadStatus::Missing) return true;
    if (file.status == base::ReadStatus::NotAFile) {
        why = path + " is not a file";
        return false;
    }
    if (!file.ok()) {
        why = "cannot read " + path;
        return false;
    }
    if (file.longer) {
        why = path + " is larger than " + std::to_string(kFileLimit / 1024 / 1024) + " MiB";
        return false;
    }
    const std::string_view bytes = file.bytes;
    int number = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        std::int64_t score = 0;
        std::string_view theme, name;
        if (!parseLine(line, score, theme, name)) {
            themes_.clear();
            index_.clear();
            why = path + ":" + std::to_string(number) + ": not a score line";
            return false;
        }
        // Each line costs at most a place among ten: the read stays linear.
        add(std::string(theme), std::min(score, FallingBlocks::kMaxScore), std::string(name));
    }
    return true;
}

bool HighScores::write(const std::string& path) const {
    std::string text;
    for (const Theme& theme : themes_) {
        for (const ScoreEntry& e : theme.entries) {
            text += std::to_string(e.score);
            text += ' ';
            text += theme.name;
            if (!e.name.empty()) {
                text += '\t';
                text += e.name;
            }
            text += '\n';
        }
    }
    // The old list stays whole until the new one is complete on disk.
    return base::replaceFile(path, text);
}

std::vector<ScoreEntry> HighScores::best(const std::string& theme) const {
    const Theme* t = find(theme);
    return t ? t->entries : std::vector<ScoreEntry>{};
}

std::optional<std::size_t> HighScores::placeOf(const std::string& theme, std::int64_t score) const {
    if (score <= 0) return std::nullopt;
    const Theme* t = find(theme);
    if (!t) return 0;
    // An equal score goes after the older one.
    const auto at = std::find_if(t->entries.begin(), t->entries.end(),
                                 [score](const ScoreEntry& e) { return e.score < score; });
    const auto place = static_cast<std::size_t>(at - t->entries.begin());
    if (place >= kKept) return std::nullopt;
    return place;
}

std::optional<std::size_t> HighScores::add(const std::string& theme, std::int64_t score, const std::string& name) {
    const std::optional<std::size_t> place = placeOf(theme, score);
    if (!place) return std::nullopt;
    Theme* t = find(theme);
    if (!t) {
        index_.emplace(base::asciiLower(theme), themes_.size());
        themes_.push_back(Theme{theme, {}});
        t = &themes_.back();
    }
    t->entries.insert(t->entries.begin() + static_cast<std::ptrdiff_t>(*place), ScoreEntry{score, name});
    if (t->entries.size() > kKept) t->entries.resize(kKept);
    return place;
}

}  // namespace vnk::game
