#pragma once
// Shared inside koro_platform only: the SDL window behind the main window, or null while none exists.

struct SDL_Window;
SDL_Window* MainSdlWindow();

// Lets the system deliver its events into SDL's queue, at most once per millisecond of the game clock (the
// message loop asks many times between two logic frames, and each pump is a system call), and not at all
// while there is neither a window nor a game pad to hear from.
void PumpSystemEvents();

// Makes the presenter's streaming texture again after the renderer lost its targets or its device.
void RecreatePresenterTexture();
