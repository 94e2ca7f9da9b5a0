/*
 * Loads a theme for the game. loadGameTheme resolves the theme file, checks that it has
 * kThemeFileSize bytes and decodes its record. readPicture then reads each named picture from the
 * theme file's folder and turns its 8-bit RGB bytes into Pixel16. Nothing is written into
 * objects.theme until every picture has been read, so a failure leaves the theme untouched.
 * mediaPath and themeFileFromArgument map names and command-line arguments to paths on disk.
 */
#include "tools/kludro/game_theme.h"

#include "editor/document/editor_objects.h"
#include "editor/preview/raw_image.h"
#include "platform/files.h"
#include "theme/theme_file.h"
#include "tools/common/raw_picture_file.h"

#include <optional>
#include <vector>

namespace vnk::kludro {

using editor::Pixel16;
using editor::PieceShape;
using editor::Theme;

namespace {

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The picture a name field gives, read from the theme folder; nothing for an
// empty field (the game draws nothing there), an error for a bad file.
bool readPicture(const std::string& folder, const std::string& name, std::size_t pixels,
                 std::vector<Pixel16>& out, std::string& error) {
    out.clear();
    if (name.empty()) return true;
    // On failure readRawPictureQuietly has already put its message in error.
    const auto bytes = editor::readRawPictureQuietly(mediaPath(folder, name), pixels, error);
    if (!bytes) return false;
    out.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        // Three bytes a pixel in R, G, B order; pixel i starts at byte 3 * i.
        out[i] = editor::pixelFromRgb((*bytes)[3 * i], (*bytes)[3 * i + 1], (*bytes)[3 * i + 2]);
    }
    return true;
}

}  // namespace

std::string mediaPath(const std::string& themeFolder, const std::string& name) {
    // Only the bare name counts, so a theme file cannot reach outside its folder.
    const std::string path = platform::joinPath(themeFolder, platform::baseName(name));
    // When nothing resolves, the unresolved joined path is returned as it is.
    return platform::resolveExisting(path).value_or(path);
}

std::string themeFileFromArgument(const std::string& argument) {
    const std::string path = withoutTrailingSlashes(argument);
    const auto onDisk = platform::resolveExisting(path);
    // For a folder, the resolved folder name also names the file: "themes/Ice" gives
    // "themes/Ice/Ice.the". Anything else passes through, whether it exists or not.
    if (onDisk && platform::folderExists(*onDisk)) {
        return platform::joinPath(*onDisk, platform::baseName(*onDisk) + ".the");
    }
    return path;
}

bool loadGameTheme(const std::string& themeFile, editor::EditorObjects& objects, std::string& error) {
    // Resolved once: the folder of the pictures is the one the bytes came from.
    const std::optional<std::string> onDisk = platform::resolveExisting(themeFile);
    // readThemeBytes is called only for a path that resolved.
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
    const std::string folder = platform::parentFolder(*onDisk);

    const std::string background = theme::fieldText(record.background);
    const std::string gameWindow = theme::fieldText(record.gameWindow);
    const std::string blocks = theme::fieldText(record.blocks);
    std::vector<Pixel16> backgroundPixels, gameWindowPixels, blockPixels;
    // Pictures are read as background, game window, then blocks; the first failure stops the rest
    // and leaves its message in error. The blocks strip must be kBlocksPictureWidth wide and
    // kBlockSide tall.
    if (!readPicture(folder, background, Theme::kBackgroundWidth * Theme::kBackgroundHeight, backgroundPixels, error) ||
        !readPicture(folder, gameWindow, Theme::kGameWindowWidth * Theme::kGameWindowHeight, gameWindowPixels,
                     error) ||
        !readPicture(folder, blocks, PieceShape::kBlocksPictureWidth * PieceShape::kBlockSide, blockPixels, error)) {
        return false;
    }

    Theme& theme = objects.theme;
    // reset() runs before the new values, so nothing of an earlier theme remains; a picture whose
    // name was empty keeps what reset() leaves.
    theme.reset();
    theme.record = record;
    theme.names.themeFile = platform::baseName(themeFile);
    theme.names.background = background;
    theme.names.gameWindow = gameWindow;
    theme.names.blocks = blocks;
    theme.themeFolder = folder + "/";
    if (!backgroundPixels.empty()) theme.backgroundPixels = backgroundPixels;
    if (!gameWindowPixels.empty()) theme.gameWindowPixels = gameWindowPixels;
    if (!blockPixels.empty()) {
        for (int kind = 0; kind < editor::kPieceKinds; ++kind) {
            Pixel16* block = theme.shapes()[static_cast<std::size_t>(kind)].blockPixels;
            for (int y = 0; y < PieceShape::kBlockSide; ++y) {
                for (int x = 0; x < PieceShape::kBlockSide; ++x) {
                    // The blocks strip holds the kinds side by side, 10 pixels apart; pixel (x, y)
                    // of kind 2 is at y * kBlocksPictureWidth + 20 + x.
                    block[y * PieceShape::kBlockSide + x] =
                        blockPixels[static_cast<std::size_t>(y * PieceShape::kBlocksPictureWidth + kind * 10 + x)];
                }
            }
        }
    }
    return true;
}

}  // namespace vnk::kludro
