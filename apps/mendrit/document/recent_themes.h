#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vnk::mendrit {

// The themes opened or saved last, newest first, by their full paths, kept in
// the editor's own settings file.
class RecentThemes {
public:
    static constexpr std::size_t kCount = 4;

    // $XDG_CONFIG_HOME/vornak-theme-kit/mendrit.cfg, or under $HOME/.config when
    // that is unset or not absolute (as the XDG rules say); empty with neither.
    static std::string settingsPath();

    // Reads the list; a missing or unreadable file leaves it empty.
    void load();
    // Writes the list through the replacing writer, making the folders it
    // needs; false when it could not.
    bool save() const;

    // To the front, once; the oldest beyond four goes. A path the file could
    // not hold (not absolute, a line break) is not kept.
    void add(const std::string& path);
    void remove(const std::string& path);
    const std::vector<std::string>& paths() const { return paths_; }

private:
    std::vector<std::string> paths_;
};

}  // namespace vnk::mendrit
