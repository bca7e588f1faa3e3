#pragma once
// What the screen shows: the desktop's current mode, with its pixel format named as the game names it
// ("X8R8G8B8", "R5G6B5", …, "Other").

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refresh_hz = 0;
    const char* format_name = "Other";
};

// False when no display can be asked (nothing then changes in `mode`).
bool DesktopDisplayMode(DisplayMode& mode);

// Whether the platform can draw into a window at all (the game's "graphics version" shows 8 then, else 1).
bool RenderingAvailable();
