#include "game/platform/system.h"

#include <SDL.h>
#include <malloc.h>

bool InitSystemServices(bool headless) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_Init(headless ? SDL_INIT_EVENTS : SDL_INIT_EVENTS | SDL_INIT_VIDEO) == 0;
}

void QuitSystemServices() { SDL_Quit(); }

void ReturnFreeMemoryToSystem() { malloc_trim(0); }
