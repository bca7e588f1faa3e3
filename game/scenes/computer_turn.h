#pragma once
// The computer plays a player's building turn (mode 13): its controller plans and makes the moves, and
// the board shows each one with its sound and a frame blinking on the lot it changed.

#include "game/modes/mode_table.h"

void ComputerTurnStep(const ModeInput& input);
