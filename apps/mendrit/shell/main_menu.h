#pragma once

#include "platform/gui/menu.h"

namespace vnk::editor {

// The menu "MainMenu" with every item in its initial state.
const platform::MenuResource& mainMenu();
// The accelerator table "MainMenu", in its order.
const platform::AcceleratorTable& mainAccelerators();

}  // namespace vnk::editor
