#include "game/platform/system.h"

#include <SDL.h>

bool InitSystemServices() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_Init(SDL_INIT_EVENTS) == 0;
}

void QuitSystemServices() { SDL_Quit(); }
