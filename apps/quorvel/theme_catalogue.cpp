#include "apps/quorvel/theme_catalogue.h"

#include "apps/quorvel/launcher_settings.h"
#include "apps/quorvel/theme_scan.h"
#include "base/ascii_case.h"
#include "base/files.h"
#include "core/theme/theme_file.h"
#include "platform/framework/cdialog.h"
#include "platform/framework/list_box.h"
#include "platform/framework/win_app.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace vnk::quorvel {

const ThemeEntry* ThemeCatalogue::entry(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= entries_.size()) return nullptr;
    return &entries_[static_cast<std::size_t>(position)];
}

ThemeEntry* ThemeCatalogue::entry(int position) {
    return const_cast<ThemeEntry*>(static_cast<const ThemeCatalogue&>(*this).entry(position));
}

int ThemeCatalogue::find(const std::string& folderName) const {
    const std::string folded = base::asciiLower(folderName);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (base::asciiLower(base::baseName(entries_[i].folderPath)) == folded) return static_cast<int>(i);
    }
    return -1;
}

bool ThemeCatalogue::insert(int position, ThemeEntry entry) {
    if (position < 0 || static_cast<std::size_t>(position) > entries_.size()) return false;
    entries_.insert(entries_.begin() + position, std::move(entry));
    return true;
}

bool ThemeCatalogue::erase(int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= entries_.size()) return false;
    entries_.erase(entries_.begin() + position);
    return true;
}

std::string ReadThemeDescription(const std::string& folderName, const std::string& themeRoot) {
    std::optional<std::string> description =
        theme::readDescription(base::joinPath(base::joinPath(themeRoot, folderName), folderName + ".the"));
    if (!description) throw std::invalid_argument("Invalid theme: " + folderName);
    return *description;
}

void LoadThemeList(framework::CDialog& owner, framework::CListBox& list, std::string& description,
                   ThemeCatalogue& catalogue) {
    ThemeScan scan = takeThemeScan();
    if (!scan.listed) {
        framework::appMessageBox(owner.running(), std::string(kThemeRootMessage) + kThemeSearchPattern,
                                 gui::Icon::Error);
        return;
    }
    // Every theme was read first, in the listing's order; the sorted list now
    // takes all the names in one pass and reports where each one landed, and
    // each entry goes to the same place, whatever order the listing had.
    std::vector<ThemeEntry>& entries = scan.entries;
    const std::vector<int> positions = list.AddStrings(scan.names);
    std::vector<std::size_t> byPlace(positions.size());
    std::iota(byPlace.begin(), byPlace.end(), std::size_t{0});
    std::sort(byPlace.begin(), byPlace.end(),
              [&positions](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
    // Front to back, so each entry finds every one before it in place; a theme
    // the list did not take (-1) stays out of the catalogue too.
    catalogue.reserve(catalogue.size() + entries.size());
    for (const std::size_t i : byPlace) catalogue.insert(positions[i], std::move(entries[i]));

    list.SetCurSel(0);
    if (const ThemeEntry* first = catalogue.entry(list.GetCurSel())) {
        description = first->description;
        owner.UpdateData(false);
    }
}

}  // namespace vnk::quorvel
