#pragma once

#include "core/theme/media_judge.h"
#include "core/theme/theme_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vnk::raster {
class PictureCodec;
}

namespace vnk::theme {

// Everything wrong with a theme at once, before it is shared: one finding a
// problem, in record order. Every command that gives a verdict on a theme
// (checking, packing, installing, the editor's Check Theme and Export Theme
// Package) asks one ThemeChecker.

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

// A theme file, or a theme folder N holding N.the, as checked.
// `checked` is false when there was nothing to check (no such file or folder,
// no theme file in the folder, not readable); the one finding says why.
struct ThemeCheck {
    bool checked = true;
    std::vector<Finding> findings;
    ThemeSettings settings;  // what the theme file says, once it was read
    std::string folder;      // the folder its files are looked up in
    bool hasErrors() const;
};

// A music or sound file to judge, by its path, with the field it is for.
struct MediaToJudge {
    std::string field;  // "music", "placeBlockSound"...: the finding's field
    MediaRole role = MediaRole::Sound;
    std::string path;
};

// The checker with its two required parts: the game's player as judge of
// music and sounds, and the picture codec the verdict's preview is drawn
// with. Built once by each program and handed to every command that needs a
// verdict. Safe to use from a thread other than the window's.
class ThemeChecker {
public:
    ThemeChecker(MediaJudge& judge, raster::PictureCodec& codec) : judge_(judge), codec_(codec) {}

    // Music and sounds by their paths, all judged in one run of the player:
    // a finding ("\"tune.xm\" is ...") for each that the game would not play
    // as it is. A name that is no file gives "... is not in the theme folder".
    std::vector<Finding> judgeMediaFiles(const std::vector<MediaToJudge>& files);

    // The nine media files against the files of `folder` (names are looked up
    // without regard to case, each file judged by its contents), the numbers'
    // ranges, the description and the font colours. The theme file's own name
    // is not looked at.
    std::vector<Finding> checkSettings(const ThemeSettings& settings, const std::string& folder);

    // A theme file, or a theme folder N holding N.the: the file's size and its
    // fields as bytes, its name against the file and the folder, then its settings.
    ThemeCheck check(const std::string& path);

    MediaJudge& judge() { return judge_; }
    raster::PictureCodec& codec() { return codec_; }

private:
    MediaJudge& judge_;
    raster::PictureCodec& codec_;
};

// "error: background: ..." / "warning: ...".
std::string findingLine(const Finding& finding);

}  // namespace vnk::theme
