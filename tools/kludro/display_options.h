#pragma once

#include <string>

namespace vnk::editor {

// How the game shows itself, from the launcher's options file.
struct DisplayOptions {
    bool fullScreen = true;
    int width = 640;
    int height = 480;
};

// Reads `fullscreen`, `win_width` and `win_height`; a missing file or key
// keeps the default, a size without a usable number too.
DisplayOptions readDisplayOptions(const std::string& configFile);

}  // namespace vnk::editor
