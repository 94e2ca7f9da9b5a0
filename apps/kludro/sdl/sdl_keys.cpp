/*
 * Turns SDL keycodes into the key names the player's controls use and turns those names back into
 * keycodes, with SDL's own key names in between. Controller buttons skip names and map straight to
 * a game action in gameKeyFor.
 */
#include "apps/kludro/sdl/sdl_keys.h"

#include "base/ascii_case.h"
#include "core/game/controls.h"

namespace vnk::kludro {

std::string keyNameOf(SDL_Keycode key) { return game::keyName(SDL_GetKeyName(key)); }

// SDL names each side of a modifier, so a bare "shift", "ctrl", "alt" or "gui" in any case gets
// "Left " put in front, as in "Shift" to "Left Shift". Every other name passes to SDL unchanged.
SDL_Keycode keycodeOf(std::string_view name) {
    std::string sdlName(name);
    for (const char* modifier : {"shift", "ctrl", "alt", "gui"}) {
        if (base::asciiLower(name) == modifier) sdlName = "Left " + sdlName;
    }
    return SDL_GetKeyFromName(sdlName.c_str());
}

// A name is known exactly when SDL finds a keycode for it, after the same left-side rule.
bool knownKeyName(std::string_view name) { return keycodeOf(name) != SDLK_UNKNOWN; }

std::optional<game::GameKey> gameKeyFor(SDL_GameControllerButton button, bool waiting) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return game::GameKey::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return game::GameKey::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return game::GameKey::SoftDrop;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return game::GameKey::HardDrop;
    case SDL_CONTROLLER_BUTTON_A: return game::GameKey::Rotate;
    case SDL_CONTROLLER_BUTTON_B: return game::GameKey::RotateCounter;
    case SDL_CONTROLLER_BUTTON_X: return game::GameKey::Hold;
    // One button does two jobs: while a game is waiting to start it confirms, otherwise it pauses.
    case SDL_CONTROLLER_BUTTON_START: return waiting ? game::GameKey::Confirm : game::GameKey::Pause;
    case SDL_CONTROLLER_BUTTON_BACK: return game::GameKey::Quit;
    default: return std::nullopt;
    }
}

}  // namespace vnk::kludro
