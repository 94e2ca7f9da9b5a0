#include "apps/mendrit/document/theme_workspace.h"

#include "apps/mendrit/document/editor_objects.h"
#include "core/scene/preview_renderer.h"
#include "core/raster/raw_image.h"
#include "platform/gui/error_box.h"
#include "platform/system/files.h"
#include "platform/gui/message_box.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>

namespace vnk::editor {

namespace {

// A whole field: the name may fill it, with no room left for a zero.
constexpr std::size_t kShortNameRoom = theme::kNameFieldWidth + 1;

std::string themeFolderFor(const std::string& startupFolder, const std::string& name) {
    return startupFolder + "/themes/" + name + "/";
}

// Makes the file exist under its long name so its short name can be asked
// for; an existing file is left as it is. Gives whether it was created.
bool createIfMissing(const std::string& name) {
    if (platform::resolveExisting(name)) return false;
    const std::optional<std::string> target = platform::resolveForCreate(name);
    if (!target) return false;
    std::FILE* file = std::fopen(target->c_str(), "wx");
    if (!file) return false;
    std::fputc(' ', file);
    std::fclose(file);
    return true;
}

// Each name field whose long name is set takes the short name of that file in
// the current directory; a name that fills its field exactly is stored without
// the terminating zero. A file that is not here leaves its field as it was.
// Gives the first long name whose file is here but whose name the field cannot
// hold (and the theme file's, whose name the record must always hold), or nothing.
std::optional<std::string> refreshShortNames(Theme& theme) {
    const auto fields = theme::nameFields(theme.record);
    const auto longNames = theme.names.fields();
    std::optional<std::string> lost;
    for (std::size_t i = 0; i < theme::kNameFieldCount; ++i) {
        const std::string& longName = *longNames[i];
        if (longName.empty()) continue;
        const std::optional<std::string> shortName = platform::shortName(longName, kShortNameRoom);
        if (shortName && theme::setNameFieldText(fields[i], theme::kNameFieldWidth, *shortName)) continue;
        const bool mustHold = i == 0 || platform::resolveExisting(longName).has_value();
        if (mustHold && !lost) lost = longName;
    }
    return lost;
}

}  // namespace

void newTheme(EditorObjects& objects, const std::string& name) {
    Theme& theme = objects.theme;
    const std::string keptFolder = theme.themeFolder;
    theme.themeFolder = themeFolderFor(theme.startupFolder, name);

    if (platform::fileExists(theme.themeFolder + name + ".the")) {
        const std::string question =
            "Theme \"" + name + ".the\" already exists.\nDo you want to overwrite current theme?";
        if (platform::messageBox(nullptr, question, "New Theme", platform::Icon::Error, platform::Buttons::YesNo) !=
            platform::Answer::Yes) {
            theme.themeFolder = keptFolder;
            return;
        }
    }

    // Not reported: an existing folder is fine, a missing "themes" shows at save.
    platform::createFolder(theme.themeFolder);
    theme.reset();
    theme.names.themeFile = name + ".the";
    renderPreview(objects);

    const std::string notice = "Theme \"" + theme.names.themeFile + "\" will be saved in directory \"" +
                               theme.themeFolder +
                               "\".\n\nMake sure to copy all your theme files into this directory before loading "
                               "them. If you don't, your theme will not work.";
    platform::messageBox(nullptr, notice, "New Theme", platform::Icon::None, platform::Buttons::Ok);
}

void openTheme(EditorObjects& objects, const std::string& fileName) {
    Theme& theme = objects.theme;
    const std::optional<std::string> bytes = theme::readThemeBytes(fileName);
    if (!bytes) {
        platform::messageBox(nullptr, "Error: Cannot open file!", "Error Message", platform::Icon::None,
                             platform::Buttons::Ok);
        return;
    }
    theme.reset();
    theme::decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), theme.record);

    // Stored names are bare names. A folder part (only a foreign or damaged
    // file has one) is dropped, so the file cannot steer where pictures are
    // read from or where the theme is saved. A name whose file is not here is
    // kept as the long name: the panel shows it, and a save picks it up once
    // the file lies in the theme folder.
    const auto fields = theme::nameFields(theme.record);
    const auto longNames = theme.names.fields();
    for (std::size_t i = 0; i < theme::kNameFieldCount; ++i) {
        const std::string stored = platform::baseName(theme::fieldText(fields[i], theme::kNameFieldWidth));
        if (stored.empty() || stored == "." || stored == "..") continue;
        *longNames[i] = platform::findFirstFile(stored).value_or(stored);
    }

    // The folder follows the stored name, not where the file was picked from.
    std::string folder = theme.startupFolder + "/themes/" + theme.names.themeFile;
    folder.resize(folder.size() - 4);
    theme.themeFolder = folder + "/";

    if (!theme.names.background.empty()) {
        readRawImage(theme.backgroundPixels.data(), theme.names.background, theme.backgroundPixels.size());
    }
    if (!theme.names.gameWindow.empty()) {
        readRawImage(theme.gameWindowPixels.data(), theme.names.gameWindow, theme.gameWindowPixels.size());
    }
    if (!theme.names.blocks.empty()) {
        // On failure the name stays, so the panel still shows it, and the
        // blocks go black like the other pictures rather than keep the last theme's.
        const std::string blocks = theme.names.blocks;
        if (!theme.setBlocks(blocks)) {
            for (PieceShape& shape : theme.shapes()) {
                std::fill(std::begin(shape.blockPixels), std::end(shape.blockPixels), Pixel16{0});
            }
        }
    }

    applyThemeFont(objects);
    objects.frame.clear();
}

bool saveTheme(EditorObjects& objects) {
    Theme& theme = objects.theme;
    if (!theme.isLoaded()) {
        platform::showError("You must create a new theme before saving.");
        return false;
    }
    if (platform::messageBox(nullptr, "Are you sure you want to save?", "Save Theme", platform::Icon::None,
                             platform::Buttons::YesNo) != platform::Answer::Yes) {
        return false;
    }
    if (!platform::setCurrentDirectory(theme.themeFolder)) {
        // Nothing may be written into whatever folder is current instead.
        platform::showError("Can't set current directory. Make sure theme name and directory match.");
        return false;
    }

    const theme::ThemeFileRecord before = theme.record;
    const bool created = createIfMissing(theme.names.themeFile);
    // Either the whole record with every name it must hold, or nothing: the
    // old file stays whole and the theme stays unsaved as it was.
    const auto undo = [&] {
        if (created) platform::deleteFile(theme.names.themeFile);
        theme.record = before;
    };
    if (const std::optional<std::string> lost = refreshShortNames(theme)) {
        undo();
        platform::showErrorFormat("Cannot store the name %s in the theme file (Maximum %zu characters).",
                                  lost->c_str(), theme::kNameFieldWidth);
        return false;
    }

    const std::string path = theme.themeFolder + theme.names.themeFile;
    if (!theme::writeThemeFile(path, theme.record)) {
        // The record went to a temporary file first.
        undo();
        platform::showErrorFormat("Cannot write theme file %s.", path.c_str());
        return false;
    }
    return true;
}

}  // namespace vnk::editor
