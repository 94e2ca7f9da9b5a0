#include "apps/kludro/sdl/sdl_keys.h"

namespace vnk::kludro {

std::optional<game::GameKey> gameKeyFor(SDL_Keycode key) {
    switch (key) {
    case SDLK_LEFT: return game::GameKey::Left;
    case SDLK_RIGHT: return game::GameKey::Right;
    case SDLK_DOWN: return game::GameKey::SoftDrop;
    case SDLK_UP:
    case SDLK_x: return game::GameKey::Rotate;
    case SDLK_z:
    case SDLK_LCTRL:
    case SDLK_RCTRL: return game::GameKey::RotateCounter;
    case SDLK_BACKSPACE: return game::GameKey::Erase;
    case SDLK_SPACE: return game::GameKey::HardDrop;
    case SDLK_p: return game::GameKey::Pause;
    case SDLK_g: return game::GameKey::Ghost;
    case SDLK_m: return game::GameKey::MuteMusic;
    case SDLK_s: return game::GameKey::MuteSounds;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return game::GameKey::Confirm;
    case SDLK_ESCAPE: return game::GameKey::Quit;
    default: return std::nullopt;
    }
}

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
    case SDL_CONTROLLER_BUTTON_START: return waiting ? game::GameKey::Confirm : game::GameKey::Pause;
    case SDL_CONTROLLER_BUTTON_BACK: return game::GameKey::Quit;
    default: return std::nullopt;
    }
}

}  // namespace vnk::kludro
