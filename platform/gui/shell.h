#pragma once

#include "platform/gui/window.h"

#include <string>

namespace vnk::gui {

// Shows an HTML help file in a help window with its contents.
void showHelp(Window* owner, const std::string& helpFile);

// Opens an address or file with the user's program for it (xdg-open, no shell).
void shellOpen(Window* owner, const std::string& target);

}  // namespace vnk::gui
