#pragma once

#include "core/theme/color_palette.h"
#include "core/theme/piece_shape.h"
#include "core/raster/pixel16.h"
#include "core/theme/theme_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::editor {

class FrameBuffer;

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
};

// The editor's one theme: stored settings, long names, folders, pictures.
class Theme {
public:
    static constexpr int kBackgroundWidth = 320;
    static constexpr int kBackgroundHeight = 240;
    static constexpr int kGameWindowWidth = 100;
    static constexpr int kGameWindowHeight = 200;
    static constexpr int kInfoPanelWidth = 70;
    static constexpr int kInfoPanelHeight = 96;
    static constexpr std::size_t kMaxNameLength = 80;
    // The theme file "N.the" must fit its 80-byte field.
    static constexpr std::size_t kMaxThemeNameLength = theme::kNameFieldWidth - 4;
    static constexpr std::size_t kMaxDescriptionLength = 250;
    static constexpr const char* kInfoPanelPath = "./graphics/gameinfo.raw";

    // Records the current directory as the start-up folder, builds the shapes
    // and the palette, resets (clearing the frame) and reads the info panel.
    Theme(FrameBuffer& frame, PieceShapeSet& shapes);
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // Back to the empty theme; the folder, info panel and blocks stay.
    void reset();

    // True if the text may name a new theme; otherwise shows why and gives false.
    static bool validateThemeName(std::string_view name);

    // Pictures load relative to the current directory; the long name changes
    // only when the load succeeds.
    bool setBackground(const std::string& fileName);
    bool setGameWindow(const std::string& fileName);
    bool setBlocks(const std::string& fileName);
    // Names only: the files are not opened.
    bool setMusic(const std::string& fileName);
    bool setPlaceBlockSound(const std::string& fileName);
    bool setLinesSound(const std::string& fileName);
    bool setFourLinesSound(const std::string& fileName);
    bool setChangeLevelSound(const std::string& fileName);
    bool setGameOverSound(const std::string& fileName);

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
    std::string startupFolder;  // the current directory when the theme was built
    std::vector<Pixel16> backgroundPixels;
    std::vector<Pixel16> gameWindowPixels;
    std::vector<Pixel16> infoPanelPixels;
    bool themeSaved = true;

private:
    FrameBuffer& frame_;
    PieceShapeSet& shapes_;
    ColorPalette palette_;
};

}  // namespace vnk::editor
