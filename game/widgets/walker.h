#pragma once
// The walker: the figure a player steers through the shopping street and, at half size, over the board.
// It reads the held direction buttons of the player it belongs to (g_held[player]).

#include <cstdint>

#include "game/rules/game_state.h"

struct Task;

inline constexpr int kStreetCellColumns = 40;  // 16-pixel cells of the screen
inline constexpr int kStreetCellRows = 30;

// 1 while the zoomed street view is shown (walkers and pop-ups go to the panel group, full size).
extern int32_t g_street_view;
// Where the next walker appears, in pixels; every turn starts at the central building.
inline constexpr MapPoint kTurnStartEntry{288, 160};
extern MapPoint g_walker_entry;
// The street's walls, one flag a cell (row, column); empty on the board.
extern int32_t g_collision_map[kStreetCellRows][kStreetCellColumns];

void ClearCollisionMap();

// The doors a walker uses by bumping into a wall: told of every step a wall refused (moving in `direction`
// from tile (column, row), with the vertical step it tried, hundredths of a pixel) and of every free step.
// The street sets them up with its walls; until then the walker's steps go unreported.
struct WalkerDoors {
    void (*bumped)(int direction, int column, int row, double vertical_step);
    void (*stepped_free)();
};
void SetWalkerDoors(const WalkerDoors& doors);

// The walker of the player at the entry position, in the view the street view flag names; the player's
// avatar stands where it does.
Task* CreateWalker(int player);

// The walker's callbacks.
void WalkerStep(Task* task);
void DrawWalker(Task* task);

// The direction code of held buttons, as on a numeric keypad: 8 up, 2 down, 4 left, 6 right, the
// diagonals between; 0 when the buttons cancel out or none is held. `facing` takes the way the walker
// now looks, and keeps its value when no direction is held.
int WalkDirection(const int32_t* held, double& facing);
