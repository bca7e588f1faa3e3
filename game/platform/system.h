#pragma once
// The system services the game needs before its window exists, and their release at the end.

// Prepares the platform library: events and timers, and the display unless the game runs headless.
// False when it cannot be used.
bool InitSystemServices(bool headless);
void QuitSystemServices();

// Hands memory that the allocator holds free back to the system (after tasks were freed).
void ReturnFreeMemoryToSystem();
