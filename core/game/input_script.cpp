/*
 * Turns a test input script into a list of timed events. Each line gives a frame number and an
 * action. Key actions become KeyDown, KeyUp or KeyRepeat events, and press adds a release one
 * frame later. The other actions map to window, typing, screenshot and end events. Any unreadable
 * line stops the whole read with a path:line message. The result is stably sorted by frame so
 * those added releases land in order. scriptedFrameMs gives each frame's length so that frames add
 * up to exact seconds.
 */
#include "core/game/input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vnk::game {

namespace {

// A hyphen stands for a space inside a key's name ("keypad-4"); "-" alone is the minus key.
std::string keyNamed(std::string name) {
    // A one-character name is kept as it is, so "-" stays the minus key while "keypad-4" becomes
    // "keypad 4".
    if (name.size() > 1) std::replace(name.begin(), name.end(), '-', ' ');
    return name;
}

}  // namespace

// Differences of rounded-down running totals: frames 0, 1 and 2 give 16, 17 and 17 ms, and any 60
// frames in a row sum to exactly 1000.
int scriptedFrameMs(int frame) { return (frame + 1) * 1000 / 60 - frame * 1000 / 60; }

std::optional<std::vector<ScriptEvent>> readInputScript(const std::string& path, std::string& error,
                                                        const std::function<bool(std::string_view)>& knownKey) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the input script " + path;
        return std::nullopt;
    }
    std::vector<ScriptEvent> events;
    int lastFrame = 0;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Everything from '#' on is dropped before the words are read, so typed text cannot
        // contain '#'.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string action, argument;
        int frame = -1;
        // A failed frame read leaves the stream failed, so action stays empty. A non-blank line
        // without a number therefore ends in bad(), while blank and comment-only lines are
        // skipped.
        if (!(words >> frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        }
        words >> action >> argument;
        const auto bad = [&] {
            error = path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
            return std::nullopt;
        };
        // Against the last line's frame: a press's own release may lie ahead of it.
        if (frame < lastFrame) return bad();
        lastFrame = frame;
        ScriptEvent event;
        event.frame = frame;
        if (action == "down" || action == "up" || action == "press" || action == "repeat") {
            event.key = keyNamed(argument);
            // The check runs after hyphens become spaces, so knownKey sees "keypad 4".
            if (argument.empty() || (knownKey && !knownKey(event.key))) return bad();
            event.kind = action == "up"       ? ScriptEvent::Kind::KeyUp
                         : action == "repeat" ? ScriptEvent::Kind::KeyRepeat
                                              : ScriptEvent::Kind::KeyDown;
            events.push_back(event);
            // The release at frame + 1 may lie past later lines; the sort at the end puts it in
            // place.
            if (action == "press") {
                event.kind = ScriptEvent::Kind::KeyUp;
                event.frame = frame + 1;
                events.push_back(event);
            }
            continue;
        }
        if (action == "focus-lost") {
            event.kind = ScriptEvent::Kind::FocusLost;
        } else if (action == "switch-screen") {
            event.kind = ScriptEvent::Kind::SwitchScreen;
        } else if (action == "minimize") {
            event.kind = ScriptEvent::Kind::Minimize;
        } else if (action == "type" && !argument.empty()) {
            // The rest of the line, spaces and all.
            event.kind = ScriptEvent::Kind::Type;
            // The text comes from the raw line after " type ", not from the single word, so inner
            // spaces survive; trailing spaces, tabs and CR are trimmed.
            const std::size_t at = line.find(" type ");
            event.file = line.substr(at + 6);
            event.file.erase(event.file.find_last_not_of(" \t\r") + 1);
        } else if (action == "end") {
            event.kind = ScriptEvent::Kind::End;
        } else if (action == "shot" && !argument.empty()) {
            event.kind = ScriptEvent::Kind::Shot;
            event.file = argument;
        } else {
            return bad();
        }
        events.push_back(event);
    }
    // A press's release may fall after a later line's frame.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return events;
}

}  // namespace vnk::game
