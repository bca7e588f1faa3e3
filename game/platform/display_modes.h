#pragma once
// What the screen can show: the desktop's current mode and the modes the first display offers, with
// their pixel formats named as the game names them ("X8R8G8B8", "R5G6B5", …, "Other").

#include <vector>

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refresh_hz = 0;
    const char* format_name = "Other";
};

// False when no display can be asked (nothing then changes in `mode`).
bool DesktopDisplayMode(DisplayMode& mode);
std::vector<DisplayMode> ListDisplayModes();

// Whether the platform can draw into a window at all (the game's "graphics version" shows 8 then, else 1).
bool RenderingAvailable();
