#pragma once
// Lots for sale. Mode 16 (and the round start, mode 23) marks the next queued lot on the board, or
// goes on to the first turn when nothing is queued. Mode 17 auctions that lot among the players other
// than its seller: after the bidding the best buyer pays and takes the lot with its building and
// pinky, or nobody buys and the unsold banner shows for a pause (mode 96) before the next lot.

void EnterLotSale();
void EnterLotAuction();
// The auction task for `lot`, offered by `seller` (-1 the town); the auction must be open already.
void CreateLotAuction(int lot, int seller);
