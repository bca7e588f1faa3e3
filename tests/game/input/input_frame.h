#pragma once
// One logic frame of input, in the frame driver's order.

#include "game/input/input.h"

inline void RunInputFrame() {
    PollInput();
    for (int p = 0; p < kPlayers; ++p) {
        UpdateHeld(p);
        UpdatePressed(p);
        ResolveDirections(p);
    }
    g_mouse_edge_flag = 1;
    ClearLatchedInput();
}
