#pragma once

#include "apps/quorvel/theme_preview.h"

#include <optional>
#include <string>

namespace vnk::quorvel {

// What a theme's preview is drawn from as it stands on disk: the theme file,
// each picture it names and the game folder's font sheet and information
// panel, each with its size and time of last change (or its absence). A kept
// preview is good while the stamp has not changed. Reads the 1066-byte record
// and looks at six files; no picture is read.
std::string previewStamp(const std::string& themeFolder, const std::string& gameFolder);

// Previews kept between runs, one file a theme, so a theme seen before shows
// without being drawn again. Each file holds the theme folder's path, the
// stamp it was drawn at, its line of what was not drawn and the screen's
// pixels, three bytes each as in a .raw picture.
class PreviewCache {
public:
    // "": keeps nothing.
    explicit PreviewCache(std::string folder = {}) : folder_(std::move(folder)) {}

    // previews/ in the kit's cache folder ($XDG_CACHE_HOME/vornak-theme-kit);
    // "" when the user has none.
    static std::string defaultFolder();

    // The kept preview of that theme when it was drawn at this stamp.
    std::optional<ThemePreview> find(const std::string& themeFolder, const std::string& stamp) const;
    // False when it could not be kept (no room, no folder); the
    // preview is shown all the same.
    bool store(const std::string& themeFolder, const std::string& stamp, const ThemePreview& preview) const;
    // The theme is gone: its file goes too.
    void forget(const std::string& themeFolder) const;

    const std::string& folder() const { return folder_; }
    // The file that keeps a theme's preview.
    std::string entryPath(const std::string& themeFolder) const;

private:
    std::string folder_;
};

}  // namespace vnk::quorvel
