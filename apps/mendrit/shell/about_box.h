#pragma once

#include <string>

namespace vnk::mendrit {

struct EditorSettings;

std::string aboutText(const EditorSettings& settings);
// The About box: no owner, no icon, OK.
void showAboutBox();

}  // namespace vnk::mendrit
