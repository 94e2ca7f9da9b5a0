#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vnk::framework {
class CDialog;
class CListBox;
}  // namespace vnk::framework

namespace vnk::quorvel {

// One installed theme: a folder directly under Themes holding a theme file
// of its own name.
struct ThemeEntry {
    std::string folderPath;   // absolute, '/'-joined, no trailing slash
    std::string description;  // up to the first zero, at most 255 characters
};

// The installed themes in the order of the main dialog's sorted list, so a
// list position names its entry.
class ThemeCatalogue {
public:
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // nullptr for a position outside the catalogue.
    const ThemeEntry* entry(int position) const;
    ThemeEntry* entry(int position);
    // The position of the theme in that folder name (compared without regard
    // to case, as the game folder's names are), or -1.
    int find(const std::string& folderName) const;
    // False (and nothing inserted) for a position past the end.
    bool insert(int position, ThemeEntry entry);
    // False (and nothing taken out) for a position outside the catalogue.
    bool erase(int position);
    void reserve(std::size_t count) { entries_.reserve(count); }
    const std::vector<ThemeEntry>& entries() const { return entries_; }

private:
    std::vector<ThemeEntry> entries_;
};

inline constexpr const char* kThemeRootMessage = "Could not find the theme root folder: ";

// Fills the list and the catalogue from the folders under Themes, selects the
// first theme and puts its description into `description`, then into the
// dialog's controls. Without a Themes folder the owner shows why.
void LoadThemeList(framework::CDialog& owner, framework::CListBox& list, std::string& description,
                   ThemeCatalogue& catalogue);

// The description in Themes/<folderName>/<folderName>.the under `themeRoot`.
// Throws std::invalid_argument ("Invalid theme: <folderName>") when the file
// cannot be opened.
std::string ReadThemeDescription(const std::string& folderName, const std::string& themeRoot = "./Themes");

}  // namespace vnk::quorvel
