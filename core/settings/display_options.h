#pragma once

#include <string>

namespace vnk::settings {

// How the game shows itself, from the launcher's options file.
struct DisplayOptions {
    bool fullScreen = true;
    int width = 640;
    int height = 480;
    bool audio = true;  // false: no sound device is opened at all
};

// Reads `fullscreen`, `win_width`, `win_height` and `audio`; a missing file or
// key keeps the default, a size without a usable number too. Only the exact
// text "true" switches full screen and audio on.
DisplayOptions readDisplayOptions(const std::string& configFile);

}  // namespace vnk::settings
