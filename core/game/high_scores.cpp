/*
 * Keeps each theme's best scores in memory and in a line-based text file. Themes sit in a vector
 * in the order they were first seen. A map from the ASCII-lowercased name to the vector index
 * makes lookups ignore case, while each theme keeps its first spelling. read passes every line
 * through parseLine and hands it to add, which inserts at placeOf's position and trims to kKept.
 * write emits each entry either in the old unescaped form or in the four-field escaped form.
 * record ties these together under a file lock: lock, read, add, then write if the score placed.
 */
#include "core/game/high_scores.h"

#include "base/ascii_case.h"
#include "base/file_io.h"
#include "base/file_lock.h"
#include "core/game/falling_blocks.h"
#include "core/game/player_name.h"

#include <algorithm>
#include <ctime>
#include <string_view>

namespace vnk::game {

namespace {

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Leaves no tab or newline in the output. Backslash, tab, LF and CR get two-character escapes.
// Other control bytes become \x plus two lowercase hex digits, so byte 0x01 becomes \x01. Bytes
// 0x80 and above pass through unchanged.
void escapeInto(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (isControl(c)) {
                const auto b = static_cast<unsigned char>(c);
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 15];
            } else {
                out += c;
            }
        }
    }
}

// False for a stray control byte or an escape the writer never makes.
bool unescape(std::string_view field, std::string& out) {
    // Undoes escapeInto. It fails on a raw control byte such as a tab, on an unknown letter after
    // a backslash, or on \x without two hex digits. Uppercase hex digits are accepted as well.
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (isControl(c)) return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A lone backslash at the end of the field fails.
        if (++i == field.size()) return false;
        switch (field[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'x': {
            // i is at the 'x', so i + 2 must still be inside the field: in "\x4", size 3, i is 1
            // and 3 >= 3 fails.
            if (i + 2 >= field.size()) return false;
            const int high = hexDigit(field[i + 1]);
            const int low = hexDigit(field[i + 2]);
            if (high < 0 || low < 0) return false;
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return true;
}

// "" or up to nine digits.
bool parseLines(std::string_view text, int& lines) {
    // -1 means no line count, and comes from an empty field.
    lines = -1;
    if (text.empty()) return true;
    // Nine digits keep the value at most 999999999, inside int.
    if (text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    lines = 0;
    for (char c : text) lines = lines * 10 + (c - '0');
    return true;
}

bool plausibleDate(std::string_view date) {
    if (date.empty()) return true;
    // Only the YYYY-MM-DD shape and its digits are checked, not whether the month or day exist.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (date[i] < '0' || date[i] > '9') return false;
    }
    return true;
}

// An entry of the kind written before lines and dates, which goes back as it came.
bool writtenTheOldWay(const std::string& theme, const ScoreEntry& e) {
    // Any entry that fails one of these checks needs the escaped four-field form to come back
    // unchanged.
    return e.lines < 0 && e.date.empty() && std::none_of(theme.begin(), theme.end(), isControl) &&
           e.name.size() <= kMaxNameLength && std::all_of(e.name.begin(), e.name.end(), isNameCharacter);
}

// One line of the file; false for anything the writer never makes.
bool parseLine(std::string_view line, std::string& theme, ScoreEntry& entry) {
    // The leading digits are the score. A 19th digit fails, so the value stays below 10^18 and
    // fits std::int64_t.
    std::size_t i = 0;
    entry = ScoreEntry{};
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        if (i == 18) return false;  // no score has this many digits
        entry.score = entry.score * 10 + (line[i] - '0');
        ++i;
    }
    // At least one digit and then a space are needed: "12" alone or "12x" fails.
    if (i == 0 || i >= line.size() || line[i] != ' ') return false;
    const std::string_view rest = line.substr(i + 1);
    std::string_view fields[4];
    std::size_t count = 0;
    // Splits the rest at tabs. Four fields end with count 4 at the break. A fifth field means a
    // tab is found with count at 3, and the next pass returns false.
    for (std::size_t start = 0;; ++count) {
        const std::size_t tab = rest.find('\t', start);
        if (count == 4) return false;
        fields[count] = rest.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (tab == std::string_view::npos) {
            ++count;
            break;
        }
        start = tab + 1;
    }
    // Four fields are the escaped form: theme, name, lines and date. The comma expression stores
    // the date only after every check has passed.
    if (count == 4) {
        return unescape(fields[0], theme) && !theme.empty() && unescape(fields[1], entry.name) &&
               parseLines(fields[2], entry.lines) && plausibleDate(fields[3]) &&
               (entry.date = std::string(fields[3]), true);
    }
    // Three fields match neither form.
    if (count > 2) return false;
    // Written before lines and dates: the theme as it stands, a name of the typed kind.
    theme = std::string(fields[0]);
    // A single field is a theme with no name.
    entry.name = count == 2 ? std::string(fields[1]) : std::string();
    if (theme.empty() || std::any_of(theme.begin(), theme.end(), isControl)) return false;
    return entry.name.size() <= kMaxNameLength && std::all_of(entry.name.begin(), entry.name.end(), isNameCharacter);
}

}  // namespace

// Local date as YYYY-MM-DD through POSIX localtime_r; the 16-byte buffer holds the 10 characters
// and the terminator.
std::string todaysDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

ThemeScores* HighScores::find(const std::string& theme) {
    // The returned pointer points into themes_, so add pushing a new theme can invalidate it.
    const auto it = index_.find(base::asciiLower(theme));
    return it == index_.end() ? nullptr : &themes_[it->second];
}

const ThemeScores* HighScores::find(const std::string& theme) const {
    const auto it = index_.find(base::asciiLower(theme));
    return it == index_.end() ? nullptr : &themes_[it->second];
}

bool HighScores::read(const std::string& path, std::string& why) {
    // Cleared first, so a failed read and a missing file both leave an empty list.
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
    // longer means more than kFileLimit bytes; the message gives whole MiB, 1 for the 1 MiB limit.
    if (file.longer) {
        why = path + " is larger than " + std::to_string(kFileLimit / 1024 / 1024) + " MiB";
        return false;
    }
    const std::string_view bytes = file.bytes;
    int number = 0;
    std::string theme;
    ScoreEntry entry;
    // Lines are split at '\n' and lose a trailing '\r', so CRLF files read the same; number counts
    // from 1 for the message.
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Lines of only spaces and tabs are skipped, not rejected.
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        // One bad line rejects the whole file; the list is emptied again because earlier lines
        // were already added.
        if (!parseLine(line, theme, entry)) {
            themes_.clear();
            index_.clear();
            why = path + ":" + std::to_string(number) + ": not a score line";
            return false;
        }
        // Scores are capped at FallingBlocks::kMaxScore, so an 18-digit score in the file stands
        // as that maximum.
        entry.score = std::min(entry.score, FallingBlocks::kMaxScore);
        // Each line costs at most a place among ten: the read stays linear.
        add(theme, entry);
    }
    return true;
}

bool HighScores::write(const std::string& path) const {
    std::string text;
    // Themes come out in first-seen order and entries best first. read then rebuilds the same
    // order, because add places an equal score after those already there.
    for (const ThemeScores& theme : themes_) {
        for (const ScoreEntry& e : theme.entries) {
            text += std::to_string(e.score);
            text += ' ';
            // Entries that fit the old form go out as "SCORE THEME" or "SCORE THEME<tab>NAME",
            // unescaped.
            if (writtenTheOldWay(theme.theme, e)) {
                text += theme.theme;
                if (!e.name.empty()) {
                    text += '\t';
                    text += e.name;
                }
            } else {
                escapeInto(text, theme.theme);
                text += '\t';
                escapeInto(text, e.name);
                text += '\t';
                // A negative count leaves the field empty, which parseLines reads back as -1.
                if (e.lines >= 0) text += std::to_string(e.lines);
                text += '\t';
                text += e.date;
            }
            text += '\n';
        }
    }
    // The old list stays whole until the new one is complete on disk.
    return base::replaceFile(path, text);
}

HighScores::Recorded HighScores::record(const std::string& path, const std::string& theme, const ScoreEntry& entry) {
    Recorded result;
    // Held until the new file stands: another game waits, then reads this one's.
    const base::FileLock lock = base::FileLock::acquire(path, kLockWaitMs);
    // A fresh list read from disk under the lock, so scores another game wrote meanwhile are kept.
    HighScores scores;
    // The read comes before the lock check, so an unreadable file reports its own reason even when
    // locking failed.
    if (!scores.read(path, result.why)) return result;
    if (!lock.held()) {
        result.why = "cannot lock " + path;
        return result;
    }
    // best is filled even when the score did not place, so the caller can still show the list.
    result.place = scores.add(theme, entry);
    result.best = scores.best(theme);
    // Only a placed score rewrites the file; a score that did not place still counts as saved.
    if (result.place && !scores.write(path)) {
        result.why = "cannot write " + path + base::writeFailureCause();
        return result;
    }
    result.saved = true;
    return result;
}

std::vector<ScoreEntry> HighScores::best(const std::string& theme) const {
    const ThemeScores* t = find(theme);
    return t ? t->entries : std::vector<ScoreEntry>{};
}

std::optional<std::size_t> HighScores::placeOf(const std::string& theme, std::int64_t score) const {
    // Zero and negative scores never place.
    if (score <= 0) return std::nullopt;
    const ThemeScores* t = find(theme);
    // A theme not yet listed gives first place.
    if (!t) return 0;
    // An equal score goes after the older one.
    const auto at = std::find_if(t->entries.begin(), t->entries.end(),
                                 [score](const ScoreEntry& e) { return e.score < score; });
    // The place is the number of entries scoring at least as much: with 500, 300, 300 listed, a
    // new 300 gets place 3.
    const auto place = static_cast<std::size_t>(at - t->entries.begin());
    // If all ten kept entries score at least as much, place 10 means the score is not listed.
    if (place >= kKept) return std::nullopt;
    return place;
}

std::optional<std::size_t> HighScores::add(const std::string& theme, std::int64_t score, const std::string& name) {
    ScoreEntry entry;
    entry.score = score;
    entry.name = name;
    return add(theme, entry);
}

// Works out the place itself, inserts the entry, and drops whatever is pushed past kKept.
std::optional<std::size_t> HighScores::add(const std::string& theme, const ScoreEntry& entry) {
    const std::optional<std::size_t> place = placeOf(theme, entry.score);
    if (!place) return std::nullopt;
    ThemeScores* t = find(theme);
    if (!t) {
        // The index is the position the new theme is about to take in themes_.
        index_.emplace(base::asciiLower(theme), themes_.size());
        themes_.push_back(ThemeScores{theme, {}});
        t = &themes_.back();
    }
    t->entries.insert(t->entries.begin() + static_cast<std::ptrdiff_t>(*place), entry);
    // Inserting into a full list of ten pushes the eleventh, the worst, out.
    if (t->entries.size() > kKept) t->entries.resize(kKept);
    return place;
}

}  // namespace vnk::game
