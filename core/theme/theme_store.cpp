#include "core/theme/theme_store.h"

#include "base/file_io.h"
#include "base/files.h"
#include "core/theme/theme.h"
#include "core/theme/theme_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>

namespace vnk::theme {

namespace {

// A whole field: the name may fill it, with no room left for a zero.
constexpr std::size_t kShortNameRoom = theme::kNameFieldWidth + 1;

// Makes the file exist under its long name so its short name can be asked
// for; an existing file is left as it is. Gives whether it was created.
bool createIfMissing(const std::string& path) {
    if (base::resolveExisting(path)) return false;
    const std::optional<std::string> target = base::resolveForCreate(path);
    if (!target) return false;
    std::FILE* file = std::fopen(target->c_str(), "wx");
    if (!file) return false;
    std::fputc(' ', file);
    std::fclose(file);
    return true;
}

// Each name field whose long name is set takes the short name of that file in
// the theme's folder; a name that fills its field exactly is stored without
// the terminating zero. A file that is not here leaves its field as it was.
// Gives the first long name whose file is here but whose name the field cannot
// hold (and the theme file's, whose name the record must always hold), or nothing.
std::optional<std::string> refreshShortNames(Theme& theme) {
    const auto longNames = theme.names.fields();
    std::optional<std::string> lost;
    for (std::size_t i = 0; i < theme::kNameFieldCount; ++i) {
        const std::string& longName = *longNames[i];
        if (longName.empty()) continue;
        const std::string path = base::joinPath(theme.themeFolder, longName);
        const std::optional<std::string> shortName = base::shortName(path, kShortNameRoom);
        if (shortName && theme.setStoredName(i, *shortName)) continue;
        const bool mustHold = i == 0 || base::resolveExisting(path).has_value();
        if (mustHold && !lost) lost = longName;
    }
    return lost;
}

}  // namespace

ThemeLoad loadThemeFile(Theme& theme, const std::string& fileName) {
    ThemeLoad load;
    const std::optional<std::string> bytes = theme::readThemeBytes(fileName);
    if (!bytes) return load;
    load.read = true;
    theme.reset();
    theme::ThemeFileRecord record = theme.record();
    theme::decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), record);
    theme.setRecord(record);

    // Stored names are bare names. A folder part (only a foreign or damaged
    // file has one) is dropped, so the file cannot steer where pictures are
    // read from or where the theme is saved. A name whose file is not here is
    // kept as the long name: the panel shows it, and a save picks it up once
    // the file lies in the theme folder.
    // The pictures lie beside the theme file.
    const std::string here = fileName.find('/') == std::string::npos ? std::string() : base::parentFolder(fileName);
    const auto fields = theme::nameFields(theme.record());
    const auto longNames = theme.names.fields();
    for (std::size_t i = 0; i < theme::kNameFieldCount; ++i) {
        const std::string stored = base::baseName(theme::fieldText(fields[i], theme::kNameFieldWidth));
        if (stored.empty() || stored == "." || stored == "..") continue;
        *longNames[i] = base::findFirstFile(base::joinPath(here, stored)).value_or(stored);
    }

    // The folder follows the stored name, not where the file was picked from.
    std::string folder = theme.startupFolder + "/themes/" + theme.names.themeFile;
    folder.resize(folder.size() - 4);
    theme.themeFolder = folder + "/";

    const auto note = [&load](PictureKind kind, const base::Status& status) {
        if (status) return;
        load.pictureErrors.push_back(status.message());
        load.failedPictures.push_back(kind);
    };
    if (!theme.names.background.empty()) {
        note(PictureKind::Background, theme.readBackground(base::joinPath(here, theme.names.background)));
    }
    if (!theme.names.gameWindow.empty()) {
        note(PictureKind::GameWindow, theme.readGameWindow(base::joinPath(here, theme.names.gameWindow)));
    }
    if (!theme.names.blocks.empty()) {
        // On failure the name stays, so the panel still shows it, and the
        // blocks go black like the other pictures rather than keep the last theme's.
        const base::Status loaded =
            theme.readPicture(theme::PictureKind::Blocks, base::joinPath(here, theme.names.blocks));
        if (!loaded) {
            note(PictureKind::Blocks, loaded);
            const raster::Pixel16 black[std::size(PieceShape{}.blockPixels)] = {};
            for (int kind = 0; kind < kPieceKinds; ++kind) theme.setBlockPixels(kind, black);
        }
    }
    return load;
}

base::Status storeThemeFile(Theme& theme) {
    const theme::ThemeFileRecord before = theme.record();
    const std::string path = base::joinPath(theme.themeFolder, theme.names.themeFile);
    const bool created = createIfMissing(path);
    const auto undo = [&] {
        if (created) base::deleteFile(path);
        theme.setRecord(before);
    };
    if (const std::optional<std::string> lost = refreshShortNames(theme)) {
        undo();
        return base::Status::failure("Cannot store the name " + *lost + " in the theme file (Maximum " +
                                     std::to_string(theme::kNameFieldWidth) + " characters).");
    }

    if (!theme::writeThemeFile(path, theme.record())) {
        const std::string cause = base::writeFailureCause();
        // The record went to a temporary file first.
        undo();
        return base::Status::failure("Cannot write theme file " + path + cause + ".");
    }
    return {};
}

}  // namespace vnk::theme
