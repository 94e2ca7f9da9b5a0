#pragma once

#include "platform/gui/menu.h"

namespace vnk::mendrit {

// The menu "MainMenu" with every item in its initial state.
const gui::MenuResource& mainMenu();
// The accelerator table "MainMenu", in its order.
const gui::AcceleratorTable& mainAccelerators();

}  // namespace vnk::mendrit
