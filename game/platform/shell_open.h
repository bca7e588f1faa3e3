#pragma once
// Opening an address in the desktop's browser, as the desktop's own "open" does.

// Starts xdg-open with the address as its one argument (never through a shell). False when it could not
// be started.
bool OpenWithDesktop(const char* address);
