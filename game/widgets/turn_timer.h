#pragma once
// The turn timer of a person's turn: a white bar at the right edge that shrinks while the player walks
// the board (a unit every 3 frames) and the street (every 6), stands still during a board event, and
// ends the turn when it runs out. Its height is the turn-time value, which becomes the income bonus.

#include <cstdint>

struct Task;

inline constexpr double kFullTurnTime = 500.0;

// The timer of the current player's turn in `group` (the system group, so it lives through the switches
// between street and board). A player short of goods 11 gets (stock + 1) / (demand + 1) of the full time.
Task* CreateTurnTimer(int32_t group);

// The person whose turn is under way has left a network game: the turn's time runs out at the timer's next
// tick, and the turn ends as when its time is up, with the income bonus its time had earned.
void RunOutTurnTime();
