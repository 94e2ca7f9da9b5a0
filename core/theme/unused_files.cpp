/*
 * Finds the files in a theme folder that the theme does not name. Names are matched without regard
 * to case against the settings' name fields, the folder's own theme file and the preview file.
 * Unusable entries are skipped, and the result comes out sorted without regard to case.
 * unusedFilesLine turns that list into one line of text.
 */
#include "core/theme/unused_files.h"

#include "base/files.h"
#include "base/list_order.h"

#include <algorithm>
#include <optional>

namespace vnk::theme {

std::vector<std::string> unusedFiles(const ThemeSettings& settings, const std::string& folder) {
    const std::optional<std::vector<base::FolderEntry>> entries = base::listFolder(folder);
    // A folder that cannot be listed gives an empty list, the same as a folder with no unused
    // files.
    if (!entries) return {};
    std::vector<std::string_view> used(settings.names.begin(), settings.names.end());
    std::string folderPath = folder;
    while (folderPath.size() > 1 && folderPath.back() == '/') folderPath.pop_back();
    // Trailing slashes are stripped first, so "themes/Ice/" gives "Ice.the". The size check keeps
    // a lone "/" from being emptied.
    const std::string themeFile = base::baseName(folderPath) + ".the";
    used.push_back(themeFile);
    used.push_back(kThemePreviewName);
    std::vector<std::string> unused;
    for (const base::FolderEntry& entry : *entries) {
        // Folders, nameless entries and dot-files are never reported.
        if (entry.isFolder || entry.name.empty() || entry.name.front() == '.') continue;
        const bool named = std::any_of(used.begin(), used.end(), [&](std::string_view name) {
            return base::compareNoCase(name, entry.name) == 0;
        });
        if (!named) unused.push_back(entry.name);
    }
    std::sort(unused.begin(), unused.end(),
              [](const std::string& a, const std::string& b) { return base::compareNoCase(a, b) < 0; });
    return unused;
}

std::string unusedFilesLine(const std::vector<std::string>& files) {
    if (files.empty()) return {};
    std::string line = "Files the theme does not use:";
    // For example, {"a.wav", "b.bmp"} gives "Files the theme does not use: a.wav, b.bmp".
    for (std::size_t i = 0; i < files.size(); ++i) line += (i == 0 ? " " : ", ") + files[i];
    return line;
}

}  // namespace vnk::theme
