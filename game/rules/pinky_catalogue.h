#pragma once
// The pinkies as they are at the start of every game: records 0..71 can be hired, 72 is the empty one.

#include <array>

#include "game/rules/records.h"

extern const std::array<Pinky, kPinkyRecords> kBuiltInPinkies;

// Copies the built-in catalogue over the game's, so every pinky is free again.
void ResetPinkyCatalogue();
