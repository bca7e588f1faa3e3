#pragma once
// The round's production: the buildings on the lots grow goods, the players eat and use some of their
// goods 11 and 12, some of those spoil, and the grown goods are delivered to the lots' owners.

#include <cstdint>

// One growth test of every lot in column-major order. Each owned lot with a building may gain a growth
// step (and train its pinky); the odds fall once a lot has reached its output, and rise with the pinky's
// skill and with neighbours of the same owner. Returns whether any lot grew.
bool TestLotsForGrowth();

// The odds of the lot at (column, row), whose output this round is `output`: a growth test succeeds
// with a chance of 15 in the returned limit. Only for lots 0..44 with an owner 0..3.
int64_t GrowthLimit(int column, int row, int output);

// One unit of goods 11 or 12 used up by the player while `remaining` (what is still to be used this
// round) is above 0 and the player has one. Returns whether a unit went.
bool ConsumeGoodsUnit(int player, int kind, double& remaining);

// A spoilage roll for the player's goods 11 (chance 3 × stock in 200) or 12 (3 × stock in 150); other
// kinds never spoil and draw nothing. Returns whether a unit spoiled.
bool SpoilGoodsUnit(int player, int kind);

// One harvest pass over lots 0..44: each owned lot of the kind with a growth step left turns one step
// into one unit of its owner's stock. Returns the number of lots that delivered.
int DeliverHarvestPass(int kind);
