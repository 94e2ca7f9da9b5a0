#include "apps/kludro/game_theme.h"

#include "base/files.h"
#include "core/raster/raw_image.h"
#include "core/raster/raw_image.h"
#include "core/scene/preview_renderer.h"
#include "core/scene/theme_screen.h"
#include "core/theme/block_set.h"
#include "core/theme/theme_file.h"
#include "core/theme/theme_store.h"

#include <optional>
#include <vector>

namespace vnk::kludro {

using raster::Pixel16;
using theme::PieceShape;
using theme::Theme;

namespace {

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A picture the theme names must be there with its exact size; an empty
// name is fine (nothing is drawn there).
bool checkPicture(const std::string& folder, const std::string& name, std::size_t pixels, std::string& error) {
    return name.empty() || raster::readRawPictureQuietly(mediaPath(folder, name), pixels, error).has_value();
}

}  // namespace

std::string mediaPath(const std::string& themeFolder, const std::string& name) {
    // Only the bare name counts, so a theme file cannot reach outside its folder.
    const std::string path = base::joinPath(themeFolder, base::baseName(name));
    return base::resolveExisting(path).value_or(path);
}

std::string themeFileFromArgument(const std::string& argument) {
    const std::string path = withoutTrailingSlashes(argument);
    const auto onDisk = base::resolveExisting(path);
    if (onDisk && base::folderExists(*onDisk)) { return base::joinPath(*onDisk, base::baseName(*onDisk) + ".the"); }
    return path;
}

bool loadGameTheme(const std::string& themeFile, scene::ThemeScreen& objects, std::string& error, std::string* notice) {
    // Resolved once: the folder of the pictures is the one the bytes came from.
    const std::optional<std::string> onDisk = base::resolveExisting(themeFile);
    const std::optional<std::string> bytes = onDisk ? theme::readThemeBytes(*onDisk) : std::nullopt;
    if (!bytes) {
        error = "cannot read the theme file " + themeFile;
        return false;
    }
    if (bytes->size() != theme::kThemeFileSize) {
        error = themeFile + " is not a theme file (" + std::to_string(theme::kThemeFileSize) + " bytes expected)";
        return false;
    }
    theme::ThemeFileRecord record;
    theme::decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), record);
    const std::string folder = base::parentFolder(*onDisk);

    const auto fields = theme::nameFields(record);
    std::string plainBlocksWhy;
    for (const theme::PictureKind kind : theme::kPicturesInRecordOrder) {
        const theme::PictureKindInfo& info = theme::pictureKindInfo(kind);
        const std::string name = theme::fieldText(fields[info.field], theme::kNameFieldWidth);
        if (kind == theme::PictureKind::Blocks) {
            // Without its blocks a theme still plays: pieces nobody can see would not.
            if (name.empty()) {
                plainBlocksWhy = "the theme has no blocks picture";
            } else if (std::string why; !checkPicture(folder, name, info.pixelCount(), why)) {
                plainBlocksWhy = why;
            }
            continue;
        }
        if (!checkPicture(folder, name, info.pixelCount(), error)) return false;
    }

    // Checked quietly above, the theme is now loaded by the editor's own Open.
    // The pictures were checked above; one that changed since is left black.
    (void)theme::loadThemeFile(objects.theme, *onDisk);
    if (!plainBlocksWhy.empty()) {
        theme::fillPlainBlocks(objects.shapes, objects.theme.palette());
        objects.plainBlocks = true;
        if (notice) *notice = plainBlocksWhy + "; the pieces are drawn in plain colours";
    }
    scene::applyThemeFont(objects);
    objects.frame.clear();
    objects.theme.themeFolder = folder + "/";
    return true;
}

}  // namespace vnk::kludro
