/*
 * Wraps SDL start-up and shutdown, decides from environment variables whether a window can be
 * shown, and tunes glibc's allocator. ReturnFreeMemoryToSystem keeps a running total across calls
 * in a function-local static.
 */
#include "game/platform/system.h"

#include <SDL.h>
#include <malloc.h>

#include <cstdlib>

bool InitSystemServices(bool headless) {
    // Leaves SIGINT and SIGTERM to the game rather than SDL turning them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_Init(headless ? SDL_INIT_EVENTS : SDL_INIT_EVENTS | SDL_INIT_VIDEO) == 0;
}

void QuitSystemServices() {
    SDL_Quit();
}

bool DisplayReachable(std::string_view video_driver, std::string_view x_display,
                      std::string_view wayland_display) {
    if (video_driver.empty()) return !x_display.empty() || !wayland_display.empty();
    if (video_driver == "x11") return !x_display.empty();
    if (video_driver == "wayland") return !wayland_display.empty();
    // Any other named driver is taken to need no display variable.
    return true;
}

bool DisplayReachable() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value != nullptr ? value : "");
    };
    return DisplayReachable(variable("SDL_VIDEODRIVER"), variable("DISPLAY"), variable("WAYLAND_DISPLAY"));
}

void TuneMemoryAllocator() {
    mallopt(M_ARENA_MAX, 1);
    // Setting the threshold also keeps the allocator from raising it each time a large block is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

void ReturnFreeMemoryToSystem(size_t bytes) {
    constexpr size_t kWorthGivingBack = 256 * 1024;
    static size_t freed_since_last = 0;
    freed_since_last += bytes;
    if (freed_since_last < kWorthGivingBack) return;
    freed_since_last = 0;
    // Four frees of 64 KiB, for example, reach the threshold on the fourth call, which resets the
    // total and trims with no padding kept.
    malloc_trim(0);
}
