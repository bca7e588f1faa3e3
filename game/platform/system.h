#pragma once
// The system services the game needs before its window exists, and their release at the end.

#include <cstddef>
#include <string_view>

// Prepares the platform library: events and timers, and the display unless the game runs headless.
// False when it cannot be used.
bool InitSystemServices(bool headless);
void QuitSystemServices();

// Whether a window can be shown: the video driver SDL_VIDEODRIVER names (empty: SDL picks one) and the
// X and Wayland display names. X and Wayland need their display; a driver that draws nowhere (dummy,
// offscreen) or straight to the screen needs neither.
bool DisplayReachable(std::string_view video_driver, std::string_view x_display,
                      std::string_view wayland_display);

// The same for this process's environment.
bool DisplayReachable();

// Notes that `bytes` were just freed. Once enough has been freed since the memory was last handed back,
// the allocator's free memory goes back to the system (each time is a run of system calls, so not after
// every small free).
void ReturnFreeMemoryToSystem(size_t bytes);

// Keeps the allocator from holding on to memory the game has freed: one arena for every thread (the game's
// few threads allocate little, and an arena of their own keeps a megabyte or more each), and large blocks
// (pictures, sounds, decoding buffers) mapped each on its own, so that a freed one goes back to the system
// at once instead of staying in the heap. Called first of all, before any thread starts.
void TuneMemoryAllocator();
