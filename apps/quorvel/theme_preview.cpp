#include "apps/quorvel/theme_preview.h"

#include "base/files.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"
#include "core/theme/theme_store.h"

namespace vnk::quorvel {

namespace {

// One line for everything not drawn, each picture by its kind and file name.
std::string missingLine(const theme::Theme& theme, const std::vector<theme::PictureKind>& failed,
                        const std::string& folder) {
    std::string line;
    for (const theme::PictureKind kind : failed) {
        const std::string& name = theme.names.of(kind);
        const bool there = base::resolveExisting(base::joinPath(folder, name)).has_value();
        line += line.empty() ? "Not drawn: " : "; ";
        line += std::string(theme::pictureKindInfo(kind).label) + " " + name +
                (there ? " (cannot be read)" : " (no such file)");
    }
    return line;
}

}  // namespace

std::optional<ThemePreview> drawThemePreview(scene::ThemeScreen& screen, const std::string& themeFolder) {
    const std::string name = base::baseName(themeFolder);
    // By its full path: the pictures are read beside it, the current directory left aside.
    const std::optional<std::string> file = base::resolveExisting(base::joinPath(themeFolder, name + ".the"));
    if (!file) return std::nullopt;
    const theme::ThemeLoad load = theme::loadThemeFile(screen.theme, *file);
    if (!load.read) return std::nullopt;
    scene::renderPreview(screen);
    return ThemePreview{screen.frame.surface(), missingLine(screen.theme, load.failedPictures, themeFolder)};
}

}  // namespace vnk::quorvel
