#include "apps/kludro/sdl/sdl_keys.h"

namespace vnk::kludro {

std::optional<GameKey> gameKeyFor(SDL_Keycode key) {
    switch (key) {
    case SDLK_LEFT: return GameKey::Left;
    case SDLK_RIGHT: return GameKey::Right;
    case SDLK_DOWN: return GameKey::SoftDrop;
    case SDLK_UP:
    case SDLK_x: return GameKey::Rotate;
    case SDLK_z:
    case SDLK_LCTRL:
    case SDLK_RCTRL: return GameKey::RotateCounter;
    case SDLK_BACKSPACE: return GameKey::Erase;
    case SDLK_SPACE: return GameKey::HardDrop;
    case SDLK_p: return GameKey::Pause;
    case SDLK_g: return GameKey::Ghost;
    case SDLK_m: return GameKey::MuteMusic;
    case SDLK_s: return GameKey::MuteSounds;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return GameKey::Confirm;
    case SDLK_ESCAPE: return GameKey::Quit;
    default: return std::nullopt;
    }
}

std::optional<GameKey> gameKeyFor(SDL_GameControllerButton button, bool waiting) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GameKey::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GameKey::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GameKey::SoftDrop;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GameKey::HardDrop;
    case SDL_CONTROLLER_BUTTON_A: return GameKey::Rotate;
    case SDL_CONTROLLER_BUTTON_B: return GameKey::RotateCounter;
    case SDL_CONTROLLER_BUTTON_START: return waiting ? GameKey::Confirm : GameKey::Pause;
    case SDL_CONTROLLER_BUTTON_BACK: return GameKey::Quit;
    default: return std::nullopt;
    }
}

}  // namespace vnk::kludro
