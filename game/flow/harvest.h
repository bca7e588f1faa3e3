#pragma once
// Growth (mode 10): the buildings produce; then the harvest of each goods kind in turn (mode 11).

void EnterGrowth();
void EnterHarvest();
