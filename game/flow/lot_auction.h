#pragma once
// Lots for sale: the round start (mode 23) and each next offered lot (16) go to the lot auction (17), or
// on to the first turn when nothing is offered.

void EnterLotSale();
void EnterLotAuction();
