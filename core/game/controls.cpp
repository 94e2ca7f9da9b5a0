/*
 * Defines the rebindable actions with their labels and default keys, the fixed keys the game keeps
 * for itself, and how key names become labels drawn in the game's font. Controls holds the key
 * names bound to each action, finds an action by key name, writes an action's keys as text and,
 * through problem, checks the whole set. Every name comparison is ASCII case-insensitive.
 */
#include "core/game/controls.h"

#include "base/ascii_case.h"
#include "core/raster/font_layout.h"

#include <algorithm>

namespace vnk::game {

namespace {

// Sizes are compared first, so std::equal never reads past b.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return base::asciiLower(x) == base::asciiLower(y); });
}

// Controls indexes its key slots by position in this table; an empty default means the action
// starts with one key.
constexpr std::array<ActionInfo, kBoundActions> kActions = {{
    {GameKey::Left, "key_left", "Left", {"Left", ""}},
    {GameKey::Right, "key_right", "Right", {"Right", ""}},
    {GameKey::SoftDrop, "key_soft_drop", "Soft drop", {"Down", ""}},
    {GameKey::HardDrop, "key_hard_drop", "Hard drop", {"Space", ""}},
    {GameKey::Rotate, "key_turn", "Turn", {"Up", "X"}},
    {GameKey::RotateCounter, "key_turn_back", "Turn back", {"Z", "Ctrl"}},
    {GameKey::Hold, "key_hold", "Hold", {"C", "Shift"}},
    {GameKey::Pause, "key_pause", "Pause", {"P", ""}},
    {GameKey::Ghost, "key_ghost", "Ghost", {"G", ""}},
    {GameKey::MuteMusic, "key_mute_music", "Mute music", {"M", ""}},
    {GameKey::MuteSounds, "key_mute_sounds", "Mute sounds", {"S", ""}},
    {GameKey::MusicDown, "key_music_down", "Music down", {"9", ""}},
    {GameKey::MusicUp, "key_music_up", "Music up", {"0", ""}},
    {GameKey::SoundsDown, "key_sounds_down", "Sounds down", {"7", ""}},
    {GameKey::SoundsUp, "key_sounds_up", "Sounds up", {"8", ""}},
}};

struct FixedKey {
    const char* name;
    GameKey key;
};
// Keys no action may take; Return and Keypad Enter both confirm.
constexpr FixedKey kFixedKeys[] = {
    {"Return", GameKey::Confirm}, {"Keypad Enter", GameKey::Confirm}, {"Escape", GameKey::Quit},
    {"Backspace", GameKey::Erase}, {"Tab", GameKey::Controls},
};

// Signs the font has no glyph for, in words.
struct SignWord {
    char sign;
    const char* word;
};
// keyLabel swaps in a word for each of these signs; any other character missing from the font
// becomes a question mark.
constexpr SignWord kSignWords[] = {
    {'[', "Left Bracket"}, {']', "Right Bracket"}, {'\\', "Backslash"}, {'/', "Slash"}, {';', "Semicolon"},
    {'=', "Equals"},       {'`', "Backquote"},     {'+', "Plus"},       {'*', "Star"},  {'#', "Hash"},
    {'<', "Less"},         {'>', "Greater"},       {'$', "Dollar"},     {'%', "Percent"}, {'^', "Caret"},
    {'_', "Underscore"},   {'@', "At"},            {'~', "Tilde"},      {'|', "Bar"},   {'{', "Left Brace"},
    {'}', "Right Brace"},
};

bool inFont(char c) { return raster::font_layout::kCharacters.find(c) != std::string_view::npos; }

}  // namespace

const std::array<ActionInfo, kBoundActions>& boundActions() { return kActions; }

// Linear search; keys not in the table, such as Confirm, give no index.
std::optional<std::size_t> actionIndex(GameKey key) {
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        if (kActions[i].key == key) return i;
    }
    return std::nullopt;
}

std::optional<GameKey> fixedKeyOf(std::string_view keyName) {
    for (const FixedKey& f : kFixedKeys) {
        if (sameName(keyName, f.name)) return f.key;
    }
    return std::nullopt;
}

// Drops the side of a modifier key: Left Shift gives Shift and Right Ctrl gives Ctrl, while Left
// Bracket stays as it is because its rest is no modifier, and Left stays because it lacks the
// space.
std::string keyName(std::string_view deviceName) {
    for (std::string_view side : {"Left ", "Right "}) {
        if (deviceName.substr(0, side.size()) != side) continue;
        const std::string_view rest = deviceName.substr(side.size());
        for (std::string_view modifier : {"Shift", "Ctrl", "Alt", "GUI"}) {
            if (rest == modifier) return std::string(modifier);
        }
    }
    return std::string(deviceName);
}

// Return and Escape get short labels first; every other name is spelt character by character.
std::string keyLabel(std::string_view name) {
    if (sameName(name, "Return")) return "Enter";
    if (sameName(name, "Escape")) return "Esc";
    std::string label;
    for (char c : name) {
        if (inFont(c)) {
            label += c;
            continue;
        }
        const auto word = std::find_if(std::begin(kSignWords), std::end(kSignWords),
                                       [c](const SignWord& s) { return s.sign == c; });
        label += word != std::end(kSignWords) ? word->word : "?";
    }
    return label;
}

Controls::Controls() {
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        for (std::size_t k = 0; k < kKeysPerAction; ++k) keys[i][k] = kActions[i].defaults[k];
    }
}

// Unused slots hold empty strings, which would otherwise match an empty name; when a key is bound
// twice, the first action in table order wins.
std::optional<GameKey> Controls::actionOf(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (const std::string& key : keys[i]) {
            if (sameName(key, name)) return kActions[i].key;
        }
    }
    return std::nullopt;
}

std::string Controls::keysText(GameKey action) const {
    const std::optional<std::size_t> i = actionIndex(action);
    if (!i) return {};
    std::string text;
    for (const std::string& key : keys[*i]) {
        if (key.empty()) continue;
        // Empty slots are skipped, so Turn's defaults read Up or X and an action with one key
        // shows it alone.
        text += (text.empty() ? "" : " or ") + key;
    }
    return text;
}

// Returns the first fault found, or an empty string: an action with no key, a fixed key bound, one
// key in two slots, then the timing bounds.
std::string Controls::problem() const {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto& slots = keys[i];
        if (std::all_of(slots.begin(), slots.end(), [](const std::string& k) { return k.empty(); })) {
            return std::string(kActions[i].label) + " has no key";
        }
        for (std::size_t k = 0; k < slots.size(); ++k) {
            const std::string& key = slots[k];
            if (key.empty()) continue;
            if (fixedKeyOf(key)) return key + " is the game's own key";
            // Against every slot after this one, so each pair is looked at once.
            for (std::size_t j = i; j < keys.size(); ++j) {
                // Within the same action the search starts after slot k, in later actions from
                // slot 0, so a clash names the earlier action first, as in X is on Turn and Hold.
                for (std::size_t l = j == i ? k + 1 : 0; l < slots.size(); ++l) {
                    if (sameName(key, keys[j][l])) {
                        return key + " is on " + kActions[i].label + " and " + kActions[j].label;
                    }
                }
            }
        }
    }
    // Both bounds are inclusive.
    if (repeatDelayMs < kMinDelayMs || repeatDelayMs > kMaxDelayMs) return "the repeat delay is out of bounds";
    // The repeat and soft-drop intervals share one pair of bounds.
    for (int interval : {repeatIntervalMs, softDropIntervalMs}) {
        if (interval < kMinIntervalMs || interval > kMaxIntervalMs) return "a repeat interval is out of bounds";
    }
    return {};
}

}  // namespace vnk::game
