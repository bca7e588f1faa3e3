#pragma once
// The queue of lots offered for auction at the start of a round, oldest first.

#include "game/rules/game_state.h"

// Takes the first free entry; false (and nothing changed) when all 16 are used.
bool AppendLotSale(int lot, int seller);
// The oldest entry; the rest move up and the last becomes empty.
LotSale PopLotSale();
void ClearLotSales();
