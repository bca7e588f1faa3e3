#pragma once
// The event spot: during a person's turn on the board, a pulsing mark on one of the town's flower tiles.
// Walking onto it starts the board event (mode 22). It shows only while the player carries nothing and
// has more than 19 money, and no longer once the turn's income bonus is above 149.

#include <cstdint>

struct Task;

// Set when a person's turn begins; stepping on the spot clears it for the rest of the turn.
extern int32_t g_event_spot_switch;
// The tile under the spot (column + 36 × row), -1 when there is none.
extern int32_t g_event_spot;

// The task (group 1) that places the spot anew every 125 frames and draws it. Clears the spot.
Task* CreateEventSpotSpawner();

// Whether the board tile (column, row) is one of the four tiles the spot covers.
bool OnEventSpot(int column, int row);

// The walker reached the spot: the message of the spot, the switch and the spot cleared, mode 22.
void StepOnEventSpot();
