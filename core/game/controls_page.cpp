/*
 * Runs the Controls page as a small state machine over its own copy of the player's Controls.
 * open() copies them in and resets the cursor. keyDown() either moves the chosen line and slot or
 * changes a timing; once Enter on an action line sets waiting_, it passes the next key to take()
 * instead. entries() and message() read the same state to describe the page, and controls() hands
 * back the edited copy. refusal_ holds the last reason a key was turned down, and the next key
 * that is handled clears it.
 */
#include "core/game/controls_page.h"

#include "base/ascii_case.h"

#include <algorithm>

namespace vnk::game {

namespace {

// Fifteen action lines followed by the five lines in lineOf's kRest, 20 in all; Down stops at the
// last one.
constexpr std::size_t kEntries = kBoundActions + 5;

// Key names compare without regard to ASCII case, so "escape" matches "Escape".
bool is(std::string_view name, std::string_view key) { return base::asciiLower(name) == base::asciiLower(key); }

std::string ms(int value) { return std::to_string(value) + " ms"; }

}  // namespace

void ControlsPage::open(const Controls& controls) {
    controls_ = controls;
    selected_ = slot_ = 0;
    waiting_ = false;
    refusal_.clear();
}

// Entries 0 to 14 are actions, 15 maps to RepeatDelay and 19 to Defaults; entry must stay below
// kEntries, since kRest has only five items.
ControlsPage::Line ControlsPage::lineOf(std::size_t entry) const {
    if (entry < kBoundActions) return Line::Action;
    static constexpr Line kRest[] = {Line::RepeatDelay, Line::RepeatInterval, Line::SoftDropInterval, Line::Hold,
                                     Line::Defaults};
    return kRest[entry - kBoundActions];
}

std::vector<ControlsPage::Entry> ControlsPage::entries() const {
    std::vector<Entry> list;
    for (std::size_t i = 0; i < kBoundActions; ++i) {
        Entry e{boundActions()[i].label, {}, Line::Action};
        for (std::size_t k = 0; k < Controls::kKeysPerAction; ++k) e.values[k] = keyLabel(controls_.keys[i][k]);
        // The slot waiting for a key shows "..." instead of its label.
        if (waiting_ && i == selected_) e.values[slot_] = "...";
        list.push_back(std::move(e));
    }
    list.push_back({"Repeat after", {ms(controls_.repeatDelayMs), ""}, Line::RepeatDelay});
    list.push_back({"Repeat every", {ms(controls_.repeatIntervalMs), ""}, Line::RepeatInterval});
    list.push_back({"Drop every", {ms(controls_.softDropIntervalMs), ""}, Line::SoftDropInterval});
    list.push_back({"Hold", {controls_.hold ? "On" : "Off", ""}, Line::Hold});
    list.push_back({"Default keys", {"", ""}, Line::Defaults});
    return list;
}

std::string ControlsPage::message() const {
    if (!refusal_.empty()) return refusal_;
    if (waiting_) return "Press a key for " + std::string(boundActions()[selected_].label);
    switch (lineOf(selected_)) {
    case Line::Action: return "Enter: new key   Esc: done";
    case Line::Hold: return "Enter: on or off   Esc: done";
    case Line::Defaults: return "Enter: today's keys   Esc: done";
    default: return "Left Right: change   Esc: done";
    }
}

// On an action line the direction only picks a slot: Left the first, Right the second. A repeat
// delay of 170 goes to 180 with Right, and 1000 stays 1000. An interval of 50 goes to 45 with
// Left, and 10 stays 10. Hold flips whichever way is pressed.
void ControlsPage::step(int direction) {
    const auto clampStep = [direction](int& value, int by, int low, int high) {
        value = std::clamp(value + direction * by, low, high);
    };
    switch (lineOf(selected_)) {
    case Line::Action:
        slot_ = direction < 0 ? 0 : Controls::kKeysPerAction - 1;
        break;
    case Line::RepeatDelay:
        clampStep(controls_.repeatDelayMs, kDelayStepMs, Controls::kMinDelayMs, Controls::kMaxDelayMs);
        break;
    case Line::RepeatInterval:
        clampStep(controls_.repeatIntervalMs, kIntervalStepMs, Controls::kMinIntervalMs, Controls::kMaxIntervalMs);
        break;
    case Line::SoftDropInterval:
        clampStep(controls_.softDropIntervalMs, kIntervalStepMs, Controls::kMinIntervalMs, Controls::kMaxIntervalMs);
        break;
    case Line::Hold: controls_.hold = !controls_.hold; break;
    case Line::Defaults: break;
    }
}

void ControlsPage::take(const std::string& name) {
    if (fixedKeyOf(name)) {
        refusal_ = keyLabel(name) + " is the game's own key";
        return;
    }
    const std::optional<GameKey> owner = controls_.actionOf(name);
    std::string& place = controls_.keys[selected_][slot_];
    // A key already on any action is refused unless it is the one already in this place, so
    // pressing the same key again succeeds. A key on this action's other slot is refused too, and
    // the message names this action.
    if (owner && !is(place, name)) {
        refusal_ = keyLabel(name) + " is already " + boundActions()[*actionIndex(*owner)].label;
        return;
    }
    place = name;
    waiting_ = false;
    refusal_.clear();
}

bool ControlsPage::keyDown(std::string_view keyName) {
    const std::string name(keyName);
    // While waiting, Escape cancels without a change and any other key is offered to take(). A
    // refused key leaves waiting_ set, so the page keeps listening.
    if (waiting_) {
        if (is(name, "Escape")) {
            waiting_ = false;
            refusal_.clear();
        } else {
            take(name);
        }
        return true;
    }
    // Outside waiting, each handled key wipes the previous refusal before it may set a new one.
    refusal_.clear();
    const Line line = lineOf(selected_);
    // Returning false tells the caller the page is left; the edited controls stay readable through
    // controls().
    if (is(name, "Escape") || is(name, "Tab")) return false;
    if (is(name, "Up") && selected_ > 0) --selected_;
    if (is(name, "Down") && selected_ + 1 < kEntries) ++selected_;
    if (is(name, "Left")) step(-1);
    if (is(name, "Right")) step(1);
    if (is(name, "Return") || is(name, "Keypad Enter")) {
        if (line == Line::Action) waiting_ = true;
        if (line == Line::Hold) step(1);
        if (line == Line::Defaults) {
            // Controls() resets hold to off, so the player's hold choice is kept when the keys and
            // timings go back to the defaults.
            const bool hold = controls_.hold;
            controls_ = Controls();
            controls_.hold = hold;
        }
    }
    if ((is(name, "Backspace") || is(name, "Delete")) && line == Line::Action) {
        auto& keys = controls_.keys[selected_];
        // This is the other of the two slots: slot 0 gives 1, slot 1 gives 0. Clearing is refused
        // when that other slot is empty, so an action is never left without a key. With keys
        // {"Up", ""} and slot 0, Backspace only sets the refusal.
        const std::size_t other = Controls::kKeysPerAction - 1 - slot_;
        if (keys[other].empty()) {
            refusal_ = std::string(boundActions()[selected_].label) + " keeps a key";
        } else {
            keys[slot_].clear();
        }
    }
    return true;
}

}  // namespace vnk::game
