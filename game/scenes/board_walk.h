#pragma once
// A building turn on the board: a person walking it (mode 6) or the computer planning it (mode 13),
// placing what the player carries on the player's lots, and the end of the turn with its income.

#include <cstdint>

#include "game/modes/mode_table.h"

struct Player;

// Mode 6: the board with the current player's walker and the lot window that follows it.
void EnterBoardWalk();
// Confirm on the board: the carried building or pinky goes on the lot under the walker, or the lot is
// picked for remodelling or offered for sale.
void BoardActionStep(const ModeInput& input);
// Mode 13: the board as the computer plays its turn.
void EnterComputerTurn();

// How much the player can do this turn, 0..100: all of it while the stock of goods 11 meets the demand
// for them, less the shorter the player runs.
int TurnActionBudget(const Player& player);

// The current player's turn is over: the income is paid, and after a pause the next player's turn.
void EndBuildingTurn();
