#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace vnk::settings {

// The parts of a game folder, by the names the game, the editor, the launcher
// and the start command agree on. Built from the folder's path; the core works
// on these paths and never on the process's current folder. An empty root
// gives the bare names, relative to wherever the caller stands.
class GameFolder {
public:
    static constexpr const char* kThemes = "themes";
    static constexpr const char* kGraphics = "graphics";
    static constexpr const char* kFontSheet = "graphics/font.raw";
    static constexpr const char* kInfoPanel = "graphics/gameinfo.raw";
    static constexpr const char* kEditFiles = "EditFiles";
    static constexpr const char* kViewer = "EditFiles/fullscrn.exe";
    static constexpr const char* kHelp = "EditFiles/edithelp.hlp";
    static constexpr const char* kGame = "Kludro.exe";
    static constexpr const char* kDisplayOptions = "VNK.cfg";
    static constexpr const char* kScores = "Kludro.scores";
    static constexpr const char* kGameSettings = "Kludro.cfg";

    GameFolder() = default;
    explicit GameFolder(std::string root) : root_(std::move(root)) {}

    const std::string& root() const { return root_; }
    // A part of the folder: "root/part", or the bare part when the root is empty.
    std::string path(std::string_view part) const;

    std::string themes() const { return path(kThemes); }
    std::string themeFolder(std::string_view name) const;  // themes/NAME
    std::string fontSheet() const { return path(kFontSheet); }
    std::string infoPanel() const { return path(kInfoPanel); }
    std::string editFiles() const { return path(kEditFiles); }
    std::string viewer() const { return path(kViewer); }
    std::string help() const { return path(kHelp); }
    std::string game() const { return path(kGame); }
    std::string displayOptions() const { return path(kDisplayOptions); }
    std::string scores() const { return path(kScores); }
    std::string gameSettings() const { return path(kGameSettings); }

private:
    std::string root_;
};

}  // namespace vnk::settings
