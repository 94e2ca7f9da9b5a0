#include "core/theme/theme.h"

#include "core/theme/block_set.h"
#include "core/raster/frame_buffer.h"
#include "core/raster/raw_image.h"
#include "platform/gui/error_box.h"
#include "platform/system/files.h"

#include <algorithm>

namespace vnk::editor {

namespace {

constexpr const char* kFileNameTooLong = "File name too long (Maximum 80 characters).";

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length test every media setter starts with.
bool nameFits(const std::string& fileName) {
    if (fileName.size() <= Theme::kMaxNameLength) return true;
    platform::showError(kFileNameTooLong);
    return false;
}

bool setName(std::string& longName, const std::string& fileName) {
    if (!nameFits(fileName)) return false;
    longName = fileName;
    return true;
}

}  // namespace

std::array<std::string*, theme::kNameFieldCount> ThemeNames::fields() {
    return {&themeFile,       &background, &gameWindow,     &blocks,           &music,
            &placeBlockSound, &linesSound, &fourLinesSound, &changeLevelSound, &gameOverSound};
}

std::array<const std::string*, theme::kNameFieldCount> ThemeNames::fields() const {
    return {&themeFile,       &background, &gameWindow,     &blocks,           &music,
            &placeBlockSound, &linesSound, &fourLinesSound, &changeLevelSound, &gameOverSound};
}

Theme::Theme(FrameBuffer& frame, PieceShapeSet& shapes)
    : backgroundPixels(static_cast<std::size_t>(kBackgroundWidth * kBackgroundHeight)),
      gameWindowPixels(static_cast<std::size_t>(kGameWindowWidth * kGameWindowHeight)),
      infoPanelPixels(static_cast<std::size_t>(kInfoPanelWidth * kInfoPanelHeight)),
      frame_(frame),
      shapes_(shapes) {
    // The whole folder, however long: a cut path would point somewhere else.
    startupFolder = platform::currentDirectory();
    buildPieceShapes(shapes_);
    palette_.build();
    reset();
    // A missing panel has shown its box; the editor goes on with a see-through panel.
    readRawImage(infoPanelPixels.data(), kInfoPanelPath, infoPanelPixels.size());
}

void Theme::reset() {
    record = theme::emptyRecord();
    for (std::string* name : names.fields()) name->clear();
    std::fill(backgroundPixels.begin(), backgroundPixels.end(), Pixel16{0});
    std::fill(gameWindowPixels.begin(), gameWindowPixels.end(), Pixel16{0});
    frame_.clear();
}

bool Theme::validateThemeName(std::string_view name) {
    if (name.empty()) {
        platform::showError("No theme name was entered.");
        return false;
    }
    if (name.size() > kMaxThemeNameLength) {
        platform::showErrorFormat("Theme name is too long (Maximum %zu characters).", kMaxThemeNameLength);
        return false;
    }
    if (!isLetter(name.front())) {
        platform::showError("Theme name must begin with a letter.");
        return false;
    }
    for (char c : name.substr(1)) {
        if (!isLetter(c) && !isDigit(c) && c != ' ' && c != '-' && c != '_') {
            platform::showError(
                "Invalid characters in Theme name.\n"
                "Valid characters include: Letters, numbers, spaces, underscores, and hyphens.");
            return false;
        }
    }
    return true;
}

bool Theme::setBackground(const std::string& fileName) {
    if (!nameFits(fileName)) return false;
    if (!readRawImage(backgroundPixels.data(), fileName, backgroundPixels.size())) return false;
    names.background = fileName;
    return true;
}

bool Theme::setGameWindow(const std::string& fileName) {
    if (!nameFits(fileName)) return false;
    if (!readRawImage(gameWindowPixels.data(), fileName, gameWindowPixels.size())) return false;
    names.gameWindow = fileName;
    return true;
}

bool Theme::setBlocks(const std::string& fileName) {
    if (!nameFits(fileName)) return false;
    if (!loadBlockSet(shapes_, fileName)) return false;
    names.blocks = fileName;
    return true;
}

bool Theme::setMusic(const std::string& fileName) {
    return setName(names.music, fileName);
}

bool Theme::setPlaceBlockSound(const std::string& fileName) {
    return setName(names.placeBlockSound, fileName);
}

bool Theme::setLinesSound(const std::string& fileName) {
    return setName(names.linesSound, fileName);
}

bool Theme::setFourLinesSound(const std::string& fileName) {
    return setName(names.fourLinesSound, fileName);
}

bool Theme::setChangeLevelSound(const std::string& fileName) {
    return setName(names.changeLevelSound, fileName);
}

bool Theme::setGameOverSound(const std::string& fileName) {
    return setName(names.gameOverSound, fileName);
}

void Theme::setDescription(std::string_view text) {
    theme::setFieldText(record.description, text);
}

}  // namespace vnk::editor
