#pragma once

#include "platform/gui/window.h"

#include <string>

namespace vnk::gui {

// Shows an HTML help file in a help window with its contents.
void showHelp(Window* owner, const std::string& helpFile);
// The same window showing `page`, the help file's text as the program filled it in.
void showHelp(Window* owner, const std::string& helpFile, const std::string& page);

// Opens an address or file with the user's program for it (xdg-open, no shell).
void shellOpen(Window* owner, const std::string& target);

}  // namespace vnk::gui
