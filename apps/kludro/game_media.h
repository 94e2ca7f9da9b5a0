#pragma once

#include "core/game/game_events.h"
#include "core/theme/media_judge.h"

#include <array>
#include <string>
#include <vector>

namespace vnk::theme {
class Theme;
}

namespace vnk::kludro {

// The theme's music and five sounds, read by the kit's own reader (never by
// the player: a pipe or a device named by a theme must not hang the game) and
// judged all at once, before the game opens its window. What the judge
// refuses never reaches the player.
struct GameMedia {
    std::string music;                                 // the file's bytes; empty: none plays
    std::array<std::string, game::kGameSoundCount> sounds;
    std::vector<std::string> notices;                  // a line for each file that will not play
};

// `theme` is loaded, its folder set.
GameMedia readGameMedia(const theme::Theme& theme, theme::MediaJudge& judge);

}  // namespace vnk::kludro
