#pragma once

#include "core/game/game_events.h"
#include "core/theme/media_judge.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vnk::theme {
class Theme;
}

namespace vnk::kludro {

// One music or sound file of the theme as judged: read by the kit's own
// reader (never by the player: a pipe or a device named by a theme must not
// hang the game) and let through or not. Its bytes are not kept: the game
// holds one file at a time while it loads them.
struct JudgedMedia {
    std::string path;            // empty: the theme names none
    theme::MediaRole role = theme::MediaRole::Sound;
    bool plays = false;
    std::uint64_t fingerprint = 0;  // of the bytes judged
};

// The theme's music and five sounds, judged all at once before the game
// opens its window.
struct GameMedia {
    JudgedMedia music;
    std::array<JudgedMedia, game::kGameSoundCount> sounds;
    std::vector<std::string> notices;  // a line for each file that will not play
};

// `theme` is loaded, its folder set.
GameMedia readGameMedia(const theme::Theme& theme, theme::MediaJudge& judge);

// The file's bytes for the player, read again: only a file the judge let
// through, and only while it holds the bytes judged; else nothing, with
// `notice` saying why (empty when it was refused or names none).
std::string judgedBytes(const JudgedMedia& media, std::string& notice);

}  // namespace vnk::kludro
