#include "game/platform/message_box.h"

#include <SDL.h>

#include "game/platform/window_internal.h"

namespace {

void ShowRealMessageBox(const char* text, const char* title) {
    // Owned by the main window when there is one, so it stays in front of the game.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, MainSdlWindow());
}

MessageBoxHandler g_handler = ShowRealMessageBox;

}  // namespace

void ShowMessageBox(const char* text, const char* title) { g_handler(text, title); }

void SetMessageBoxHandler(MessageBoxHandler handler) { g_handler = handler ? handler : ShowRealMessageBox; }
