#pragma once

#include "core/game/game_events.h"

#include <optional>
#include <string>
#include <vector>

namespace vnk::game {

// Input for tests, read from a text file, one event a line, frames counted
// from 0 and never going back:
//   FRAME down KEY     a key goes down      FRAME up KEY     and up again
//   FRAME press KEY    down at FRAME, up at the next frame
//   FRAME focus-lost   the window loses the focus
//   FRAME minimize     the window is minimised
//   FRAME type TEXT    TEXT typed (the rest of the line), as for a name
//   FRAME switch-screen   as Alt+Enter
//   FRAME shot FILE    the frame composed at FRAME saved as a .raw picture
//   FRAME end          the game ends as if the player left
// KEY: left right down up space return escape p g m s x z ctrl backspace.
// '#' starts a comment.
struct ScriptEvent {
    enum class Kind { KeyDown, KeyUp, FocusLost, Minimize, Type, SwitchScreen, Shot, End };
    int frame = 0;
    Kind kind = Kind::KeyDown;
    GameKey key = GameKey::Quit;
    std::string file;  // a shot's file, or the typed text
};

// The events in frame order; nothing and `error` set for a line it cannot read.
std::optional<std::vector<ScriptEvent>> readInputScript(const std::string& path, std::string& error);

// The game time of one scripted frame: 60 frames make a second exactly.
int scriptedFrameMs(int frame);

}  // namespace vnk::game
