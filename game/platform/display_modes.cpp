/*
 * Reads the desktop's display mode through SDL and converts it to the game's DisplayMode. A
 * VideoQuestion guard starts the video subsystem only when it was not already running. The mode of
 * display 0 is then read and its format named, and the guard shuts video down again when it leaves
 * scope.
 */
#include "game/platform/display_modes.h"

#include <SDL.h>

namespace {

// Formats not listed here, including 32-bit ones with other channel orders, all become "Other".
const char* FormatName(Uint32 format) {
    switch (format) {
        case SDL_PIXELFORMAT_RGB24:
            return "R8G8B8";
        case SDL_PIXELFORMAT_ARGB8888:
            return "A8R8G8B8";
        case SDL_PIXELFORMAT_RGB888:
            return "X8R8G8B8";
        case SDL_PIXELFORMAT_RGB565:
            return "R5G6B5";
        case SDL_PIXELFORMAT_RGB555:
            return "X1R5G5B5";
        case SDL_PIXELFORMAT_ARGB1555:
            return "A1R5G5B5";
        case SDL_PIXELFORMAT_ARGB4444:
            return "A4R4G4B4";
        case SDL_PIXELFORMAT_RGB332:
            return "R3G3B2";
        default:
            return "Other";
    }
}

DisplayMode FromSdl(const SDL_DisplayMode& sdl) {
    return {sdl.w, sdl.h, sdl.refresh_rate, FormatName(sdl.format)};
}

// The video system is brought up for the question and left as it was found.
class VideoQuestion {
  public:
    // started_ means this guard must start video itself. When video was already up, ok_ is true
    // without calling SDL_InitSubSystem.
    VideoQuestion()
        : started_(SDL_WasInit(SDL_INIT_VIDEO) == 0),
          ok_(!started_ || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~VideoQuestion() {
        if (started_ && ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return ok_; }

  private:
    bool started_;
    bool ok_;
};

}  // namespace

bool DesktopDisplayMode(DisplayMode& mode) {
    VideoQuestion video;
    SDL_DisplayMode sdl{};
    if (!video.ok() || SDL_GetDesktopDisplayMode(0, &sdl) != 0) return false;
    mode = FromSdl(sdl);
    return true;
}

bool RenderingAvailable() {
    return SDL_GetNumRenderDrivers() > 0;
}
