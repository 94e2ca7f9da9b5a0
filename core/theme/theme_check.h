#pragma once

#include "base/file_io.h"
#include "core/theme/theme_file.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vnk::theme {

// Everything wrong with a theme at once, before it is shared: one finding a
// problem, in record order. Used by `themekit check` and the editor's Check Theme.

enum class Severity { Error, Warning };

struct Finding {
    Severity severity = Severity::Error;
    std::string field;    // the record's field name, or "theme file"
    std::string message;  // one line, without the field
};

// What a theme says: the names as the record stores them (or as the editor
// holds them before a save) and the settings.
struct ThemeSettings {
    std::array<std::string, kNameFieldCount> names;
    std::uint16_t musicVolume = 0;
    std::uint16_t soundVolume = 0;
    std::uint16_t windowTransparency = 0;
    std::uint16_t fontColor = 0;
    std::uint16_t fontShadowColor = 0;
    std::uint8_t useFontShadow = 0;
    std::string description;
};

ThemeSettings settingsOf(const ThemeFileRecord& record);

// The nine media files against the files of `folder` (names are looked up
// without regard to case, each file judged by its contents), the numbers'
// ranges, the description and the font colours. The theme file's own name
// is not looked at.
std::vector<Finding> checkSettings(const ThemeSettings& settings, const std::string& folder);

// One music or sound file (by its name field in record order) judged by its
// contents as the checker judges it, called `name` in the finding; nothing
// when the game plays it without a word. The file as base::readFileBytes
// read it with kMediaFileLimit; from a path, nothing too when it cannot be read.
// The finding for a named file that is not in the theme's folder.
Finding notInThemeFolder(std::size_t field, const std::string& name);

std::optional<Finding> judgeMediaBytes(std::size_t field, const std::string& name, const base::FileContents& file);
std::optional<Finding> judgeMediaFile(std::size_t field, const std::string& path, const std::string& name);

// A theme file, or a theme folder N holding N.the: the file's size and its
// fields as bytes, its name against the file and the folder, then its settings.
// `checked` is false when there was nothing to check (no such file or folder,
// no theme file in the folder, not readable); the one finding says why.
struct ThemeCheck {
    bool checked = true;
    std::vector<Finding> findings;
    ThemeSettings settings;  // what the theme file says, once it was read
    std::string folder;      // the folder its files are looked up in
};
ThemeCheck checkTheme(const std::string& path);
std::vector<Finding> checkThemePath(const std::string& path);

// "error: background: ..." / "warning: ...".
std::string findingLine(const Finding& finding);

}  // namespace vnk::theme
