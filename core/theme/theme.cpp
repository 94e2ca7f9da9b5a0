/*
 * Keeps the editor's one theme: its stored record, its long names, and the pixels of the
 * background, game window and info panel, while the blocks live in the shared PieceShapeSet.
 * Picture setters test the name's length, load the file and only then record the name; media
 * setters record the name alone. Pixels change only through readPicture and setPixels, which move
 * pictureVersion_ on so a drawer can tell when to redraw.
 */
#include "core/theme/theme.h"

#include "base/files.h"
#include "core/raster/raw_image.h"
#include "core/theme/block_set.h"

#include <algorithm>
#include <cstdio>

namespace vnk::theme {

namespace {

constexpr const char* kFileNameTooLong = "File name too long (Maximum 80 characters).";

bool isLetter(char c) {
    // ASCII letters only; accented letters fail the theme-name test.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length test every media setter starts with.
base::Status nameFits(const std::string& fileName) {
    // Exactly 80 characters still fits; 81 is refused.
    if (fileName.size() <= Theme::kMaxNameLength) return {};
    return base::Status::failure(kFileNameTooLong);
}

base::Status setName(std::string& longName, const std::string& fileName) {
    if (base::Status fits = nameFits(fileName); !fits) return fits;
    // The file is never opened here, so a missing sound is not caught.
    longName = fileName;
    return {};
}

}  // namespace

std::array<std::string*, theme::kNameFieldCount> ThemeNames::fields() {
    // The order must match the record's name fields, since ThemeNames::of indexes this array by
    // PictureKindInfo::field: background at 1, game window at 2, blocks at 3.
    return {&themeFile,       &background, &gameWindow,     &blocks,           &music,
            &placeBlockSound, &linesSound, &fourLinesSound, &changeLevelSound, &gameOverSound};
}

std::array<const std::string*, theme::kNameFieldCount> ThemeNames::fields() const {
    return {&themeFile,       &background, &gameWindow,     &blocks,           &music,
            &placeBlockSound, &linesSound, &fourLinesSound, &changeLevelSound, &gameOverSound};
}

Theme::Theme(PieceShapeSet& shapes, const settings::GameFolder& gameFolder)
    : background_(static_cast<std::size_t>(kBackgroundWidth * kBackgroundHeight)),
      gameWindow_(static_cast<std::size_t>(kGameWindowWidth * kGameWindowHeight)),
      infoPanel_(static_cast<std::size_t>(kInfoPanelWidth * kInfoPanelHeight)),
      shapes_(shapes) {
    // The whole folder, however long: a cut path would point somewhere else.
    startupFolder = gameFolder.root();
    // The shapes need their grids before any blocks picture is cut into them; reset leaves them
    // alone.
    buildPieceShapes(shapes_);
    palette_.build();
    reset();
    // A missing panel leaves it see-through; the program says so as it likes.
    infoPanelError_ = readPicture(infoPanel_, gameFolder.infoPanel());
}

void Theme::reset() {
    // Clears the record, the names and the two theme pictures; the info panel and the blocks are
    // left as they are.
    record = theme::emptyRecord();
    for (std::string* name : names.fields()) name->clear();
    std::fill(background_.begin(), background_.end(), raster::Pixel16{0});
    std::fill(gameWindow_.begin(), gameWindow_.end(), raster::Pixel16{0});
    // Bumped even when nothing had been drawn, so any composition made before the reset is
    // redrawn.
    ++pictureVersion_;
}

base::Status Theme::readPicture(std::vector<raster::Pixel16>& picture, const std::string& path) {
    base::Status read = raster::readRawImage(picture.data(), path, picture.size());
    // A failed read leaves the version alone, so nothing is redrawn for it.
    if (read) ++pictureVersion_;
    return read;
}

void Theme::setPixels(std::vector<raster::Pixel16>& picture, std::span<const raster::Pixel16> pixels) {
    // A span of the wrong length is ignored silently: nothing is copied and the version does not
    // move.
    if (pixels.size() != picture.size()) return;
    std::copy(pixels.begin(), pixels.end(), picture.begin());
    ++pictureVersion_;
}

base::Status Theme::readBackground(const std::string& path) { return readPicture(background_, path); }

base::Status Theme::readGameWindow(const std::string& path) { return readPicture(gameWindow_, path); }

void Theme::setBackgroundPixels(std::span<const raster::Pixel16> pixels) { setPixels(background_, pixels); }

void Theme::setGameWindowPixels(std::span<const raster::Pixel16> pixels) { setPixels(gameWindow_, pixels); }

void Theme::setInfoPanelPixels(std::span<const raster::Pixel16> pixels) { setPixels(infoPanel_, pixels); }

base::Status Theme::validateThemeName(std::string_view name) {
    if (name.empty()) return base::Status::failure("No theme name was entered.");
    // The order of the tests decides the message: an empty name is reported as missing before its
    // length or letters are looked at.
    if (name.size() > kMaxThemeNameLength) {
        return base::Status::failure("Theme name is too long (Maximum " + std::to_string(kMaxThemeNameLength) +
                                     " characters).");
    }
    if (!isLetter(name.front())) return base::Status::failure("Theme name must begin with a letter.");
    // After the first letter, ASCII letters, digits, space, hyphen and underscore pass: "My
    // Theme-2" is fine, "2Fast" fails on its first character, and "Fire!" fails on the "!".
    for (char c : name.substr(1)) {
        if (!isLetter(c) && !isDigit(c) && c != ' ' && c != '-' && c != '_') {
            return base::Status::failure(
                "Invalid characters in Theme name.\n"
                "Valid characters include: Letters, numbers, spaces, underscores, and hyphens.");
        }
    }
    return {};
}

base::Status Theme::setBackground(const std::string& fileName) {
    return setPicture(theme::PictureKind::Background, fileName);
}

base::Status Theme::setGameWindow(const std::string& fileName) {
    return setPicture(theme::PictureKind::GameWindow, fileName);
}

base::Status Theme::setBlocks(const std::string& fileName) { return setPicture(theme::PictureKind::Blocks, fileName); }

base::Status Theme::readPicture(theme::PictureKind kind, const std::string& path) {
    switch (kind) {
    case theme::PictureKind::Background:
        return readBackground(path);
    case theme::PictureKind::Blocks: {
        // loadBlockSet fills the shared shapes rather than one of the theme's own pictures.
        base::Status loaded = loadBlockSet(shapes_, path);
        // Kinds before a failure may have changed too.
        ++pictureVersion_;
        return loaded;
    }
    case theme::PictureKind::GameWindow:
        // Falls out of the switch into readGameWindow, which is also where any other value ends
        // up.
        break;
    }
    return readGameWindow(path);
}

base::Status Theme::setPicture(theme::PictureKind kind, const std::string& fileName) {
    // The length test comes first, so a name too long to store never touches the pixels.
    if (base::Status fits = nameFits(fileName); !fits) return fits;
    if (base::Status read = readPicture(kind, fileName); !read) return read;
    // Set only after the load succeeded, so a failed load keeps the old name along with the old
    // pixels.
    names.of(kind) = fileName;
    return {};
}

base::Status Theme::setMusic(const std::string& fileName) { return setName(names.music, fileName); }

base::Status Theme::setPlaceBlockSound(const std::string& fileName) { return setName(names.placeBlockSound, fileName); }

base::Status Theme::setLinesSound(const std::string& fileName) { return setName(names.linesSound, fileName); }

base::Status Theme::setFourLinesSound(const std::string& fileName) { return setName(names.fourLinesSound, fileName); }

base::Status Theme::setChangeLevelSound(const std::string& fileName) {
    return setName(names.changeLevelSound, fileName);
}

base::Status Theme::setGameOverSound(const std::string& fileName) { return setName(names.gameOverSound, fileName); }

void Theme::setDescription(std::string_view text) {
    // setFieldText does the cutting to the field's width.
    theme::setFieldText(record.description, text);
}

}  // namespace vnk::theme
