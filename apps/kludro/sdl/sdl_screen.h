#pragma once

#include "core/settings/display_options.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace vnk::raster {
class FrameBuffer;
}

namespace vnk::kludro {

// The game's window: the whole screen or a window of the chosen size, the
// 320 x 240 frame scaled by the largest whole number that fits, centred on black.
class SdlScreen {
public:
    // Nothing, and `error` set, when no window can be opened.
    static std::unique_ptr<SdlScreen> open(const settings::DisplayOptions& options, std::string& error);
    ~SdlScreen();
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    // Shows the frame's screen colours (present() has converted them).
    void show(const raster::FrameBuffer& frame);
    // Full screen to window and back (Alt+Enter).
    void switchFullScreen();

private:
    SdlScreen() = default;
    // 320 x 240 at least, as the window manager sees it.
    void keepMinimumSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool fullScreen_ = false;
    int windowWidth_ = 0;  // the window's size from the options
    int windowHeight_ = 0;
};

}  // namespace vnk::kludro
