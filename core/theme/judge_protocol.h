#pragma once

#include "core/theme/media_judge.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vnk::theme {

// What the kit's judge program (mediajudge) and the programs that start it
// say to each other over its standard input and output. For each file the
// caller writes one line, "music SIZE" or "sound SIZE", then the SIZE bytes;
// the judge answers with one line per file, in order:
//   "plays TYPE HELD MS"   the player took it ("module", "wave"...)
//   "refuses TEXT"         the player's library would not take it
//   "over HELD MS"         it goes past the game's budget (HELD 0: not known)
//   "none TEXT"            the judge could not say
// The judge ends when its input does.

std::string requestLine(MediaRole role, std::size_t size);

struct JudgeRequest {
    MediaRole role = MediaRole::Sound;
    std::size_t size = 0;
};
// A request line without its line break; nothing when it is none.
std::optional<JudgeRequest> parseRequestLine(std::string_view line);

// The answer's line, with its line break; texts are kept to one line.
std::string answerLine(const PlayerAnswer& answer);
// An answer line without its line break; nothing when it is none.
std::optional<PlayerAnswer> parseAnswerLine(std::string_view line);

// The longest line either side writes.
inline constexpr std::size_t kJudgeLineLimit = 1024;

}  // namespace vnk::theme
