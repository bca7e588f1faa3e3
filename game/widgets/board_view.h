#pragma once
// The board: the town map of 36 × 20 ground tiles, the central building, the black frame around the board
// area, the 45 lots in their owners' colours with building, growth marks, yield and pinky, and the
// lot-information window.

#include <cstdint>

#include "game/rules/records.h"

struct Task;

// The common board view of the board modes: every scene group killed, the board layout, the pointer
// shown, the map, frame and lot tiles made.
void ShowBoardScene();

// The 720 ground tiles (read from the tile map now), the central building and the board frame.
void CreateBoardMap();
// The 45 lot tiles, which follow the lots' state every frame.
void CreateLotTiles();
// A lot-information window at pixel (x, y) for the lot at (column, row), in the player's colours.
Task* CreateLotWindow(int32_t group, int32_t x, int32_t y, int32_t player, int32_t column, int32_t row);
// The same for whichever lot is under the player's walker.
Task* CreateLotWindowAtWalker(int32_t group, int32_t x, int32_t y, int32_t player);

// A pinky: the common underlay, its body and its face, at (x, y) and the scale; nothing when the pinky
// has no body or face.
void DrawPinky(const Pinky& pinky, double x, double y, double scale);
