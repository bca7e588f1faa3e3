#pragma once
// The random town of a new game: every lot's terrain, yields and land value, and the tile map drawn
// from the terrains.

// Lots 0..44 get terrain, yields and value, then the tile map is built. At game level 2 two patches of
// kind-14 yield are spread over the ordinary land. Every draw comes from the game's random source in a
// fixed order, so one seed always gives one town.
void GenerateTown();

// The eight special lots, each on a lot of ordinary land (terrain 9 or 10) drawn at random, so none is
// chosen twice and none lands beside the avenue, on the centre or on rich land. Should no ordinary land
// be left, the rest are not placed (drawing on would never end).
void PlaceSpecialLots();

// Gives lot `lot` kind-14 yield `strength` (when it is higher than what the lot has and the lot is
// ordinary land, terrain 9..13), then passes strength - 1 on to the neighbours, never straight back
// the way it came. `came_from`: 0 fresh start, 1 up, 2 down, 3 left, 4 right. Numbers beyond the map
// are passed through without being changed.
void SpreadYield14(int lot, int strength, int came_from);

// The 4 x 4 tiles of every lot from its terrain's pattern.
void BuildTileMap();
