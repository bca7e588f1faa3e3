#pragma once
// The system services the game needs before its window exists, and their release at the end.

#include <cstddef>

// Prepares the platform library: events and timers, and the display unless the game runs headless.
// False when it cannot be used.
bool InitSystemServices(bool headless);
void QuitSystemServices();

// Notes that `bytes` were just freed. Once enough has been freed since the memory was last handed back,
// the allocator's free memory goes back to the system (each time is a run of system calls, so not after
// every small free).
void ReturnFreeMemoryToSystem(size_t bytes);
