#pragma once
// Luck in the game: a player's personal event at the start of a turn, the town-wide disaster of the
// event phase, the town event after the growth phase, and the town's offer of a vacant lot.
// Each roll changes the state at once and reports what the scene should show; a personal event also
// names its sound, the town-wide ones leave theirs to their animation.

#include <array>
#include <cstdint>

#include "game/rules/records.h"

enum class EventAnimation {
    kNone,
    kShower,         // particles over the whole town (boost of kind 11)
    kBoostOverlay,   // effect picture over the town (boost of kind 12)
    kEarthquake,     // the screen shakes
    kFallingObject,  // falls on one lot, then LandFallingObject
    kTyphoon,        // along one row, with the shower
    kMarketLoss,     // effect picture over the market
    kBurnOut,        // flames on every burning lot, each one taking a step with BurnOutGrowthStep
};

struct EventReport {
    int32_t effect = -1;   // sound effect, -1 none
    int32_t message = -1;  // stored message, -1 none
    EventAnimation animation = EventAnimation::kNone;
    int32_t animation_lot = -1;  // the falling object's lot
    int32_t typhoon_row = -1;
    std::array<bool, kLots> marked{};  // lots whose marker blinks
};

// Start of a turn: from the second round on the player may meet a lucky or an unlucky event; an
// unlucky one only with more than 500 money. Sets the pending message page (-1 none).
EventReport RollPersonalEvent(int player);
EventReport UnluckyEvent(int player);
EventReport LuckyEvent(int player);

// Event phase: establishes every lot, then draws the round's event roll (0..99) used by both rolls below.
void StartEventPhase();
void DrawEventRoll();
// Roll 70 and above: a town-wide disaster changes this round's yield modifiers.
EventReport DisasterRoll();
// Roll 45 and below: a town event after the growth phase.
EventReport TownEventRoll();

// Where the falling object lands: a crater, its pinky gone.
void LandFallingObject(int lot);
// One flame on a burning lot died out: one growth step less (never below 0).
void BurnOutGrowthStep(int lot);

// Start of a round: the town may offer a vacant lot for sale (never at level 0, less often later on).
// True when a lot was queued.
bool ReleaseLot();
