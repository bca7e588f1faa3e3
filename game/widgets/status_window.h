#pragma once
// The status window of the player whose turn it is: face, money, the four goods stocks, and the pinky
// (and building) being carried with the pinky's name.

#include <cstdint>

struct Task;

// The window with its top left corner at pixel (x, y), in `group`, until the group is killed.
Task* CreateStatusWindow(int32_t group, int32_t x, int32_t y, int32_t player);
