#pragma once
// A computer player's stance at the opening of a goods auction: sell or buy, how much, and the price
// it aims for. It weighs what it holds against what its town needs, the price against the usual one,
// and its money.

#include "game/rules/character_controllers.h"

// True when the controller sells in the auction of the current goods phase (1..4: goods 13, 14, 11,
// 12). `start_stock` is what its player held when the auction opened. Only the first call after
// another activity decides; later calls give the same answer.
bool MarketDecision(CharacterController& controller, int start_stock);
