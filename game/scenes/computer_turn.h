#pragma once
// The computer plays a player's building turn (mode 13): its controller plans and carries out the
// moves, and holds the direction buttons that walk the player's figure to each of them.

#include "game/modes/mode_table.h"

void ComputerTurnStep(const ModeInput& input);
