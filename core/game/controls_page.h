#pragma once

#include "core/game/controls.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::game {

// The page where players give actions keys of their own, reached from the
// start: Up and Down pick a line, Left and Right a key's place (or change a
// timing), Enter waits for the new key, Backspace takes a second key off,
// Esc or Tab leave. A key that another action has, or one of the game's
// own, is refused with a line saying why, and the page waits on.
class ControlsPage {
public:
    enum class Line { Action, RepeatDelay, RepeatInterval, SoftDropInterval, Hold, Defaults };
    static constexpr int kDelayStepMs = 10;
    static constexpr int kIntervalStepMs = 5;

    void open(const Controls& controls);
    // A key by name, as keyName gives it; false once the page is left.
    bool keyDown(std::string_view name);
    const Controls& controls() const { return controls_; }

    // What the page shows.
    struct Entry {
        std::string label;
        std::array<std::string, Controls::kKeysPerAction> values;  // key labels, or a timing and ""
        Line line = Line::Action;
    };
    std::vector<Entry> entries() const;
    std::size_t selected() const { return selected_; }
    std::size_t slot() const { return slot_; }
    bool waiting() const { return waiting_; }
    // Why a key was refused, or what Enter and the other keys do here.
    std::string message() const;

private:
    Line lineOf(std::size_t entry) const;
    void step(int direction);
    void take(const std::string& name);

    Controls controls_;
    std::size_t selected_ = 0;
    std::size_t slot_ = 0;
    bool waiting_ = false;
    std::string refusal_;
};

}  // namespace vnk::game
