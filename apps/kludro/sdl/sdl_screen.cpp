/*
 * Opens an SDL window with a renderer and a streaming ARGB8888 texture the size of the frame. Each
 * shown frame is uploaded into that texture and drawn at the whole-number scale wholeScaleRect
 * picks, with black around it. Full screen uses the desktop-sized full-screen flag and also sets
 * position and size by hand. Going back to a window restores the size from the options. The
 * minimum window size is set again after anything that may make the window anew.
 */
#include "apps/kludro/sdl/sdl_screen.h"

#include "core/raster/frame_buffer.h"
#include "core/raster/whole_scale.h"

namespace vnk::kludro {

using raster::FrameBuffer;

std::unique_ptr<SdlScreen> SdlScreen::open(const settings::DisplayOptions& options, std::string& error) {
    // Plain new rather than make_unique, because the constructor is private.
    std::unique_ptr<SdlScreen> screen(new SdlScreen);
    screen->fullScreen_ = options.fullScreen;
    screen->windowWidth_ = options.width;
    screen->windowHeight_ = options.height;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    // Position and size stay centred and as chosen unless the full-screen branch below can read
    // the desktop's mode.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = options.width, height = options.height;
    SDL_DisplayMode desktop;
    if (options.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Without a window manager the request alone keeps the window's size,
        // so the window is made as large as the screen from the start.
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            x = y = 0;
            width = desktop.w;
            height = desktop.h;
        }
    }
    screen->window_ = SDL_CreateWindow("Kludro", x, y, width, height, flags);
    if (!screen->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    // A vsync-paced renderer first; if none can be made, the software renderer, so the game still
    // shows without one.
    screen->renderer_ = SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!screen->renderer_) screen->renderer_ = SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_SOFTWARE);
    if (screen->renderer_) {
        screen->texture_ = SDL_CreateTexture(screen->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             FrameBuffer::kWidth, FrameBuffer::kHeight);
    }
    // A failed renderer leaves texture_ null, so this one check covers both failures. Returning
    // drops `screen`, whose destructor frees whatever was made.
    if (!screen->texture_) {
        error = SDL_GetError();
        return nullptr;
    }
    // After the renderer: an OpenGL renderer makes the window anew, which
    // drops a minimum set before it.
    screen->keepMinimumSize();
    SDL_ShowCursor(options.fullScreen ? SDL_DISABLE : SDL_ENABLE);
    return screen;
}

SdlScreen::~SdlScreen() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// The pitch is one row of 32-bit pixels: kWidth times the size of Rgb32.
void SdlScreen::show(const FrameBuffer& frame) {
    SDL_UpdateTexture(texture_, nullptr, frame.surface().pixels.data(),
                      FrameBuffer::kWidth * static_cast<int>(sizeof(raster::Rgb32)));
    int width = 0, height = 0;
    // The renderer's output in pixels, so the scale follows the area actually drawn to.
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // For an output of 1920 x 1080: 1920/320 = 6 and 1080/240 = 4.5, so the scale is 4. That gives
    // a 1280 x 960 picture centred at (320, 60).
    const raster::Rect r = raster::wholeScaleRect(width, height, FrameBuffer::kWidth, FrameBuffer::kHeight);
    const SDL_Rect target{r.x, r.y, r.width, r.height};
    // Cleared to black every frame, so the bars around the scaled picture never keep old content.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void SdlScreen::switchFullScreen() {
    fullScreen_ = !fullScreen_;
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Sizes set by hand as well, for screens without a window manager.
    SDL_DisplayMode desktop;
    // If the desktop mode cannot be read, only the full-screen flag is set.
    if (fullScreen_ && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        SDL_SetWindowPosition(window_, 0, 0);
        SDL_SetWindowSize(window_, desktop.w, desktop.h);
    } else if (!fullScreen_) {
        // Back to the window size the options gave, centred again.
        SDL_SetWindowSize(window_, windowWidth_, windowHeight_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_ShowCursor(fullScreen_ ? SDL_DISABLE : SDL_ENABLE);
    keepMinimumSize();
}

void SdlScreen::keepMinimumSize() {
    // Smaller, the whole-number scaling would crop the picture.
    SDL_SetWindowMinimumSize(window_, FrameBuffer::kWidth, FrameBuffer::kHeight);
}

}  // namespace vnk::kludro
