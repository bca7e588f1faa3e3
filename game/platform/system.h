#pragma once
// The system services the game needs before its window exists, and their release at the end.

// Prepares the platform library (events, timers). False when it cannot be used.
bool InitSystemServices();
void QuitSystemServices();
