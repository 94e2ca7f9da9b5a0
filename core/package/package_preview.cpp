#include "core/package/package_preview.h"

#include "core/raster/picture_codec.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"
#include "core/theme/theme_store.h"
#include "platform/system/files.h"

namespace vnk::package {

std::optional<std::string> themePreviewPng(const std::string& themeFolder, const std::string& gameFolder,
                                           std::vector<std::string>& problems) {
    platform::PictureCodec* codec = platform::pictureCodec();
    if (!codec) {
        problems.push_back("no picture codec to write the preview with");
        return std::nullopt;
    }
    const std::string saved = platform::currentDirectory();
    struct Restore {
        const std::string& folder;
        ~Restore() { platform::setCurrentDirectory(folder); }
    } restore{saved};

    const std::optional<std::string> folder = platform::resolveExisting(
        !themeFolder.empty() && themeFolder.front() == '/' ? themeFolder : platform::joinPath(saved, themeFolder));
    if (!folder || !platform::setCurrentDirectory(gameFolder)) {
        problems.push_back("cannot open the theme or the game folder");
        return std::nullopt;
    }
    editor::ThemeScreen objects;
    for (const std::string& problem : objects.loadErrors()) problems.push_back(problem);
    const std::string name = platform::baseName(*folder);
    platform::setCurrentDirectory(*folder);
    const std::optional<std::string> file = platform::resolveExisting(name + ".the");
    const editor::ThemeLoad load = file ? editor::loadThemeFile(objects.theme, *file) : editor::ThemeLoad{};
    if (!load.read) {
        problems.push_back("cannot open the theme file of " + name);
        return std::nullopt;
    }
    problems.insert(problems.end(), load.pictureErrors.begin(), load.pictureErrors.end());
    editor::renderPreview(objects);
    std::optional<std::string> png = codec->encodePng(objects.frame.surface());
    if (!png) problems.push_back("the preview cannot be encoded as PNG");
    return png;
}

}  // namespace vnk::package
