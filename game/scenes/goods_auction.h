#pragma once
// The goods auction of one goods kind. Mode 12: for 200 frames each player chooses to sell or to buy
// (raise sells, lower buys). Mode 15: the players move their positions on the price ladder with raise
// and lower while a countdown runs; wherever the best bid meets the best ask one unit changes hands,
// the market taking the other side when no player does. Then the next harvest (mode 11).

// Mode 12's entry: the auction of the current goods phase's kind.
void EnterGoodsAuction();
// The opening task for kind 11..14, recording each player's stock of the kind as its start stock.
void CreateGoodsAuction(int kind);
