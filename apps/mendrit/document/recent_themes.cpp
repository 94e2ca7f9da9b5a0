/*
 * Keeps the recent-theme list in memory and in a small text file of "recent_theme PATH" lines
 * under the kit's configuration folder. load rebuilds the list from the file, add and remove
 * change it in memory, and save writes the whole list back. Nothing reaches the file until save is
 * called.
 */
#include "apps/mendrit/document/recent_themes.h"

#include "base/file_io.h"
#include "base/files.h"
#include "core/settings/user_folders.h"

#include <algorithm>
#include <string_view>

namespace vnk::mendrit {

namespace {

constexpr std::string_view kKey = "recent_theme ";
constexpr const char* kFileName = "mendrit.cfg";
// Four paths and a comment; a larger file is not ours.
constexpr std::size_t kReadLimit = 64 * 1024;

// Only absolute paths with no line break or NUL are kept, since each entry is one line of the
// file.
bool storable(std::string_view path) {
    return !path.empty() && path.front() == '/' &&
           std::none_of(path.begin(), path.end(), [](char c) { return c == '\n' || c == '\r' || c == '\0'; });
}

}  // namespace

std::string RecentThemes::settingsPath() {
    const std::string folder = settings::kitConfigFolder();
    if (folder.empty()) return {};
    return base::joinPath(folder, kFileName);
}

void RecentThemes::load() {
    paths_.clear();
    const std::string path = settingsPath();
    if (path.empty()) return;
    const base::FileContents file = base::readFileBytes(path, kReadLimit);
    // A file larger than kReadLimit is skipped whole rather than read in part.
    if (!file.ok() || file.longer) return;
    std::string_view rest = file.bytes;
    // Stops at kCount entries. Lines without the key, like the comment line, are skipped, and
    // repeated or unstorable paths are dropped, so a hand-edited file cannot grow or break the
    // list.
    while (!rest.empty() && paths_.size() < kCount) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.starts_with(kKey)) continue;
        const std::string entry(line.substr(kKey.size()));
        if (storable(entry) && std::find(paths_.begin(), paths_.end(), entry) == paths_.end()) {
            paths_.push_back(entry);
        }
    }
}

bool RecentThemes::save() const {
    const std::string path = settingsPath();
    if (path.empty()) return false;
    // The configuration folder itself may not exist yet on a fresh account.
    if (!settings::makeFolders(base::parentFolder(path))) return false;
    std::string text = "# Mendrit's settings: the themes opened or saved last, newest first.\n";
    for (const std::string& theme : paths_) text += std::string(kKey) + theme + "\n";
    return base::replaceFile(path, text);
}

void RecentThemes::add(const std::string& path) {
    if (!storable(path)) return;
    // Removing first keeps each path once, so adding a listed path moves it to the front.
    // [A,B,C,D] plus C gives [C,A,B,D]; plus E instead gives [E,A,B,C,D], cut to [E,A,B,C].
    remove(path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kCount) paths_.resize(kCount);
}

void RecentThemes::remove(const std::string& path) { std::erase(paths_, path); }

}  // namespace vnk::mendrit
