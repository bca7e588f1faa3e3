#pragma once
// The computer's building turn. The controller first plans which building each of its lots should
// carry, a few lots at a time and a bounded number of plans per frame, then makes the moves a person
// would make in the street and on the lots: hire a pinky, take a building off a lot, buy one, put one
// down. Each move happens at once and is followed by a pause, so the moves can be seen one by one, and
// costs effort from the turn's action budget.

#include "game/rules/character_controllers.h"

constexpr int kPlanWindowLots = 6;   // lots planned together
constexpr int kPlansPerStep = 1024;  // candidate plans looked at in one frame at most
constexpr int kHireDelay = 30;       // frames of pause after hiring a pinky
constexpr int kMoveDelay = 75;       // after taking, buying or placing a building
constexpr int kMovedLotMarkerLife = 60;

// One frame of the building turn; true when the turn is finished. The first call after another
// activity starts the turn (the action budget is set beforehand): the lot list, the target mix and the first
// window. A move leaves its sound in `move_effect` and the lot it changed in `moved_lot` for the scene.
bool BuildStep(CharacterController& controller);
