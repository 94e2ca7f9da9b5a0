#pragma once

#include "base/files.h"
#include "core/raster/picture.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"
#include "core/settings/game_folder.h"
#include "core/theme/theme_file.h"
#include "core/theme/theme_store.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace vnk::quorvel::testing {

// Themes/<name>/<name>.the, relative to the current folder (the game folder),
// holding a record with this description; false when it could not be written.
inline bool writeTheme(const std::string& name, const std::string& description, const std::string& root = "Themes") {
    std::filesystem::create_directories(root + "/" + name);
    theme::ThemeFileRecord record;
    theme::setFieldText(record.description, description);
    return theme::writeThemeFile(root + "/" + name + "/" + name + ".the", record);
}

// A background picture of one colour, as a .raw file holds it.
inline std::string skyBytes(raster::Rgb32 sky) {
    std::string pixels;
    for (int i = 0; i < 320 * 240; ++i) {
        pixels += static_cast<char>(raster::redOf(sky));
        pixels += static_cast<char>(raster::greenOf(sky));
        pixels += static_cast<char>(raster::blueOf(sky));
    }
    return pixels;
}

// A theme whose background is one colour, in sky.raw beside it; with
// `missing` the theme names that file as its game window, and it is not there.
inline bool writePictureTheme(const std::string& name, const std::string& description, raster::Rgb32 sky,
                              const std::string& missing = {}) {
    std::filesystem::create_directories("Themes/" + name);
    std::ofstream("Themes/" + name + "/sky.raw", std::ios::binary) << skyBytes(sky);
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::setFieldText(record.themeFile, name + ".the");
    theme::setFieldText(record.background, "sky.raw");
    if (!missing.empty()) theme::setFieldText(record.gameWindow, missing);
    theme::setFieldText(record.description, description);
    return theme::writeThemeFile("Themes/" + name + "/" + name + ".the", record);
}

// The theme's screen as the editor and `themekit render` compose it: the
// theme file's folder current, the font and panel from the game folder.
inline raster::Surface composedScreen(const std::string& name) {
    const std::string here = base::currentDirectory();
    scene::ThemeScreen screen{settings::GameFolder(here)};
    base::setCurrentDirectory("Themes/" + name);
    theme::loadThemeFile(screen.theme, name + ".the");
    scene::renderPreview(screen);
    base::setCurrentDirectory(here);
    return screen.frame.surface();
}

}  // namespace vnk::quorvel::testing
