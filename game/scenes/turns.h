#pragma once
// The players' building turns: the first of a round (mode 9), the start of each (7), a person's turn
// (18) or the computer's (13), walking the board (6), and the hand-over to the next player (8).

#include "game/modes/mode_table.h"

void EnterTurnStart();
void TurnStartStep(const ModeInput& input);
void EnterNextTurn();
void NextTurnStep(const ModeInput& input);
void EnterFirstTurn();
void EnterHumanTurn();
