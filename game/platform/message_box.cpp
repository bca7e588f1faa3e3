#include "game/platform/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "game/platform/window_internal.h"

namespace {

// Whether a box could be seen: not with the dummy video driver (the headless game and the tests), nor
// without a display to put it on. SDL shows its own box from a forked child, which under the sanitizers
// can hang for good on a lock another thread held when it forked; with nobody to see it, there is no
// reason to try.
bool CanShowBoxes() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && SDL_strcasecmp(driver, "dummy") == 0) return false;
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

void ShowRealMessageBox(const char* text, const char* title) {
    if (!CanShowBoxes()) {
        std::fprintf(stderr, "%s: %s\n", title, text);
        return;
    }
    // Owned by the main window when there is one, so it stays in front of the game.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, MainSdlWindow());
}

MessageBoxHandler g_handler = ShowRealMessageBox;

}  // namespace

void ShowMessageBox(const char* text, const char* title) { g_handler(text, title); }

void SetMessageBoxHandler(MessageBoxHandler handler) { g_handler = handler ? handler : ShowRealMessageBox; }
