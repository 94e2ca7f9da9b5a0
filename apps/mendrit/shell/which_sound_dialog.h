#pragma once

#include <optional>
#include <string>

namespace vnk::mendrit {

struct EditorObjects;

// WHICHSOUND, modal over the main window: which of the theme's five sounds a
// dropped wave is to be. The Sound command's id, or nothing when cancelled.
std::optional<int> askWhichSound(EditorObjects& objects, const std::string& fileName);

}  // namespace vnk::mendrit
