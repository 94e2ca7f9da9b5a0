#pragma once

#include "core/game/controls.h"

#include <string>
#include <string_view>

namespace vnk::game {

// The help's table of the game's keys, made to show the keys in use: each
// element marked data-keys="SETTING ..." (the key_ settings of Kludro.cfg)
// gets those actions' keys as its text, "Up or X", several actions joined
// with ", ". The rest of the page stands as it is.
std::string withKeysInUse(std::string_view html, const Controls& controls);

}  // namespace vnk::game
