#pragma once
// The goods auction of one goods kind (mode 12): the players choose to buy or to sell.

void EnterGoodsAuction();
