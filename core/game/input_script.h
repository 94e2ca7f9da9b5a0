#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::game {

// Input for tests, read from a text file, one event a line, frames counted
// from 0 and never going back:
//   FRAME down KEY     a key goes down      FRAME up KEY     and up again
//   FRAME press KEY    down at FRAME, up at the next frame
//   FRAME repeat KEY   the keyboard's own repeat of a held key
//   FRAME focus-lost   the window loses the focus
//   FRAME minimize     the window is minimised
//   FRAME type TEXT    TEXT typed (the rest of the line), as for a name
//   FRAME switch-screen   as Alt+Enter
//   FRAME shot FILE    the frame composed at FRAME saved as a .raw picture
//   FRAME end          the game ends as if the player left
// KEY: a key's name as the keyboard has it, in any case: left, space,
// return, x, ctrl, "Keypad 4" written keypad-4 (a hyphen for each space).
// '#' starts a comment.
struct ScriptEvent {
    enum class Kind { KeyDown, KeyUp, KeyRepeat, FocusLost, Minimize, Type, SwitchScreen, Shot, End };
    int frame = 0;
    Kind kind = Kind::KeyDown;
    std::string key;   // a key's name
    std::string file;  // a shot's file, or the typed text
};

// The events in frame order; nothing and `error` set for a line it cannot
// read, a key `knownKey` does not know among them.
std::optional<std::vector<ScriptEvent>> readInputScript(const std::string& path, std::string& error,
                                                        const std::function<bool(std::string_view)>& knownKey);

// The game time of one scripted frame: 60 frames make a second exactly.
int scriptedFrameMs(int frame);

}  // namespace vnk::game
