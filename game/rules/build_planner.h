#pragma once
// The computer's building turn. The controller first plans which building each of its lots should
// carry, a few lots at a time and a bounded number of plans per frame, then walks its player's figure
// to the street and to the lots and makes the moves a person would make there: hire a pinky, take a
// building off a lot, buy one, put one down. The moves cost effort from the turn's action budget.

#include <cstdint>

#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"

constexpr int kPlanWindowLots = 6;         // lots planned together
constexpr int kPlansPerStep = 1024;        // candidate plans looked at in one frame at most
constexpr int kErrandFrameLimit = 1800;    // a walk that has not arrived by then is cut short
constexpr int kStandStillLimit = 30;       // so is one whose figure has not moved for this long
constexpr int32_t kArrivalDistance = 150;  // hundredths of a pixel from the spot counts as there

// One frame of the building turn; true when the turn is finished. The first call after another
// activity starts the turn (the action budget is set beforehand): the lot list, the target mix and the first
// window.
bool BuildStep(CharacterController& controller);

// Where the player's figure has to stand for the chosen move: beside the central building for the
// shops, on the lot for a lot move.
MapPoint ErrandSpot(const CharacterController& controller);

struct WalkButtons {
    bool left, right, up, down;
};

// The direction buttons that take a figure at `avatar` towards the spot of the chosen move without
// stepping into the central building (that would open the street). Nothing when there is no move to
// walk to, the figure is there, or it stands in the building's door.
WalkButtons ErrandButtons(const CharacterController& controller, MapPoint avatar);
