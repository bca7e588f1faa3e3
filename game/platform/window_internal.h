#pragma once
// Shared inside koro_platform only: the SDL window behind the main window, or null while none exists.

struct SDL_Window;
SDL_Window* MainSdlWindow();

// Makes the presenter's streaming texture again after the renderer lost its targets or its device.
void RecreatePresenterTexture();
