/*
 * Draws a saved theme's preview and returns it as PNG bytes, or nothing with the reasons added to
 * `problems`. It needs a picture codec, the theme folder and the game folder; it builds the scene
 * from the game folder, loads the theme file into it, renders the preview, then encodes the
 * frame's surface.
 */
#include "core/package/package_preview.h"

#include "base/files.h"
#include "core/raster/picture_codec.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"
#include "core/settings/game_folder.h"
#include "core/theme/theme_store.h"

namespace vnk::package {

std::optional<std::string> themePreviewPng(const std::string& themeFolder, const std::string& gameFolder,
                                           std::vector<std::string>& problems) {
    // The codec can be absent, so this is checked before any file is touched.
    raster::PictureCodec* codec = raster::pictureCodec();
    if (!codec) {
        problems.push_back("no picture codec to write the preview with");
        return std::nullopt;
    }
    const std::optional<std::string> folder = base::resolveExisting(themeFolder);
    if (!folder || !base::folderExists(gameFolder)) {
        problems.push_back("cannot open the theme or the game folder");
        return std::nullopt;
    }
    // Load errors of the game folder's objects are reported but do not stop the preview.
    scene::ThemeScreen objects{settings::GameFolder(gameFolder)};
    for (const std::string& problem : objects.loadErrors()) problems.push_back(problem);
    const std::string name = base::baseName(*folder);
    // The theme file is named after the folder's own base name plus ".the", looked up after the
    // folder itself was resolved.
    const std::optional<std::string> file = base::resolveExisting(base::joinPath(*folder, name + ".the"));
    const theme::ThemeLoad load = file ? theme::loadThemeFile(objects.theme, *file) : theme::ThemeLoad{};
    if (!load.read) {
        problems.push_back("cannot open the theme file of " + name);
        return std::nullopt;
    }
    // Pictures that failed to load are only reported; the preview is still drawn without them.
    problems.insert(problems.end(), load.pictureErrors.begin(), load.pictureErrors.end());
    scene::renderPreview(objects);
    // A failed encoding still returns its empty optional, now with a problem to say why.
    std::optional<std::string> png = codec->encodePng(objects.frame.surface());
    if (!png) problems.push_back("the preview cannot be encoded as PNG");
    return png;
}

}  // namespace vnk::package
