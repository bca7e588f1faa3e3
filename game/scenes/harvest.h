#pragma once
// Growth (mode 10): the buildings produce; then the harvest of each goods kind in turn (mode 11): the
// players use up to their demand of goods 11 and 12, some of those spoil, and the grown goods are
// delivered; each harvest hands over to the goods auction of its kind (mode 12).

void EnterGrowth();
void EnterHarvest();

// The harvest screen and its task (panel group) for goods kind 11..14; nothing for any other kind.
void CreateHarvest(int kind);
