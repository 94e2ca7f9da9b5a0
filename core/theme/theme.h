#pragma once

#include "base/status.h"
#include "core/raster/pixel16.h"
#include "core/settings/game_folder.h"
#include "core/theme/color_palette.h"
#include "core/theme/picture_kinds.h"
#include "core/theme/piece_shape.h"
#include "core/theme/theme_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::theme {

// The working long names: bare file names as the user picked them, or as the
// folder reported them for the stored short names after an open.
struct ThemeNames {
    std::string themeFile;
    std::string background;
    std::string gameWindow;
    std::string blocks;
    std::string music;
    std::string placeBlockSound;
    std::string linesSound;
    std::string fourLinesSound;
    std::string changeLevelSound;
    std::string gameOverSound;

    // In record order, matching theme::nameFields.
    std::array<std::string*, theme::kNameFieldCount> fields();
    std::array<const std::string*, theme::kNameFieldCount> fields() const;
    std::string& of(theme::PictureKind kind) { return *fields()[theme::pictureKindInfo(kind).field]; }
    const std::string& of(theme::PictureKind kind) const { return *fields()[theme::pictureKindInfo(kind).field]; }
};

// The editor's one theme: stored settings, long names, folders, pictures.
class Theme {
public:
    static constexpr int kBackgroundWidth = theme::pictureKindInfo(theme::PictureKind::Background).width;
    static constexpr int kBackgroundHeight = theme::pictureKindInfo(theme::PictureKind::Background).height;
    static constexpr int kGameWindowWidth = theme::pictureKindInfo(theme::PictureKind::GameWindow).width;
    static constexpr int kGameWindowHeight = theme::pictureKindInfo(theme::PictureKind::GameWindow).height;
    static constexpr int kInfoPanelWidth = 70;
    static constexpr int kInfoPanelHeight = 96;
    static constexpr std::size_t kMaxNameLength = 80;
    // The theme file "N.the" must fit its 80-byte field.
    static constexpr std::size_t kMaxThemeNameLength = theme::kNameFieldWidth - 4;
    static constexpr std::size_t kMaxDescriptionLength = 250;

    // Records the game folder as the start-up folder, builds the shapes
    // and the palette, resets and reads the folder's info panel (infoPanelError() says
    // whether that failed; the panel is then see-through).
    Theme(PieceShapeSet& shapes, const settings::GameFolder& gameFolder);
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // Back to the empty theme; the folder, info panel and blocks stay.
    void reset();

    // Fine when the text may name a new theme; otherwise why not.
    static base::Status validateThemeName(std::string_view name);

    // Pictures load relative to the current directory; the long name changes
    // only when the load succeeds.
    base::Status setBackground(const std::string& fileName);
    base::Status setGameWindow(const std::string& fileName);
    base::Status setBlocks(const std::string& fileName);
    base::Status setPicture(theme::PictureKind kind, const std::string& fileName);
    // Names only: the files are not opened.
    base::Status setMusic(const std::string& fileName);
    base::Status setPlaceBlockSound(const std::string& fileName);
    base::Status setLinesSound(const std::string& fileName);
    base::Status setFourLinesSound(const std::string& fileName);
    base::Status setChangeLevelSound(const std::string& fileName);
    base::Status setGameOverSound(const std::string& fileName);

    // The pictures' pixels. They change only through the calls below, each of
    // which moves pictureVersion() on, so a composition can keep what it drew
    // from them until they change.
    const std::vector<raster::Pixel16>& backgroundPixels() const { return background_; }
    const std::vector<raster::Pixel16>& gameWindowPixels() const { return gameWindow_; }
    const std::vector<raster::Pixel16>& infoPanelPixels() const { return infoPanel_; }
    std::uint64_t pictureVersion() const { return pictureVersion_; }
    // A file read into the picture, its name left alone; the picture stays as
    // it was when the read fails.
    base::Status readBackground(const std::string& path);
    base::Status readGameWindow(const std::string& path);
    // Any kind, the blocks into the shapes.
    base::Status readPicture(theme::PictureKind kind, const std::string& path);
    // Exactly the picture's pixel count, or nothing changes.
    void setBackgroundPixels(std::span<const raster::Pixel16> pixels);
    void setGameWindowPixels(std::span<const raster::Pixel16> pixels);
    void setInfoPanelPixels(std::span<const raster::Pixel16> pixels);
    // The info panel's read when the theme was built.
    const base::Status& infoPanelError() const { return infoPanelError_; }

    // The dialogs test ranges; these keep the low 16 (or 8) bits.
    void setMusicVolume(std::uint32_t value) { record.musicVolume = static_cast<std::uint16_t>(value); }
    void setSoundVolume(std::uint32_t value) { record.soundVolume = static_cast<std::uint16_t>(value); }
    void setWindowTransparency(std::uint32_t value) {
        record.windowTransparency = static_cast<std::uint16_t>(value);
    }
    void setFontColor(std::uint32_t value) { record.fontColor = static_cast<std::uint16_t>(value); }
    void setFontShadowColor(std::uint32_t value) { record.fontShadowColor = static_cast<std::uint16_t>(value); }
    void setUseFontShadow(std::uint32_t value) { record.useFontShadow = static_cast<std::uint8_t>(value); }
    // Cut to what the field holds (254 bytes); the dialog keeps it to 250.
    void setDescription(std::string_view text);

    std::uint16_t getMusicVolume() const { return record.musicVolume; }
    std::uint16_t getSoundVolume() const { return record.soundVolume; }
    std::uint16_t getWindowTransparency() const { return record.windowTransparency; }
    std::uint16_t getFontColor() const { return record.fontColor; }
    std::uint16_t getFontShadowColor() const { return record.fontShadowColor; }
    bool getUseFontShadow() const { return record.useFontShadow != 0; }
    std::string getDescription() const { return theme::fieldText(record.description); }
    // Empty: no theme is loaded.
    const std::string& getThemeFileName() const { return names.themeFile; }
    bool isLoaded() const { return !names.themeFile.empty(); }

    const PieceShape& shape(int kind) const { return shapes_[static_cast<std::size_t>(kind)]; }
    PieceShapeSet& shapes() { return shapes_; }
    const ColorPalette& palette() const { return palette_; }

    theme::ThemeFileRecord record;
    ThemeNames names;
    std::string themeFolder;    // startupFolder + "/themes/" + name + "/"; empty until new or open
    std::string startupFolder;  // the game folder the theme was built in
    bool themeSaved = true;

private:
    base::Status readPicture(std::vector<raster::Pixel16>& picture, const std::string& path);
    void setPixels(std::vector<raster::Pixel16>& picture, std::span<const raster::Pixel16> pixels);

    std::vector<raster::Pixel16> background_;
    std::vector<raster::Pixel16> gameWindow_;
    std::vector<raster::Pixel16> infoPanel_;
    std::uint64_t pictureVersion_ = 0;
    base::Status infoPanelError_;
    PieceShapeSet& shapes_;
    ColorPalette palette_;
};

}  // namespace vnk::theme
