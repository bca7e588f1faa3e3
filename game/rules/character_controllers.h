#pragma once
// The five character controllers, one per playable character, that play the players no person plays.
// Made once at program start and kept for the whole run. Each character has its own taste in
// buildings, its own way of judging a lot and its own eagerness to grab it.

#include <array>
#include <cstdint>

#include "game/rules/records.h"  // kCharacters, kKinds

constexpr int kPreferenceRows = 12;  // one row of building weights per round played

enum class ControllerActivity : int32_t { kNone, kClaiming, kBuilding, kMarket, kBidding };

constexpr int kPlannedLots = 15;  // lots a building turn looks at; later ones are left alone

enum class PlannerPhase : int32_t { kPlan = 1, kAct = 2, kPlace = 3 };

enum class MarketSide : int32_t { kBuyer, kSeller };

struct CharacterController {
    int32_t character;
    int32_t player;  // the player this controller plays for
    ControllerActivity activity;
    // Weights for building kinds 11..14, row = rounds played.
    std::array<std::array<int32_t, kKinds>, kPreferenceRows> preferences;
    int32_t rounds_copy;
    int32_t claim_target;                    // the lot it waits for, -1 none
    std::array<int32_t, kKinds> target_mix;  // percentages of the wanted building mix
    // The market as it was when the lot claiming began.
    std::array<int32_t, kKinds> price_copies;
    std::array<int32_t, kKinds> supply_copies;
    int32_t pinky_pool_copy;
    // The building turn.
    PlannerPhase planner_phase;
    int64_t best_score;  // of the best plan found in the current window
    std::array<int32_t, kPlannedLots> lot_list;
    int32_t lot_count;
    int32_t window_start, window_end;  // the part of the lot list being planned
    int32_t action_delay;              // frames to wait before the next move
    int32_t action_budget;             // effort left for this turn
    // What the move just made leaves for the scene, which shows it and clears it: its sound and the
    // lot it changed, -1 for none.
    int32_t move_effect;
    int32_t moved_lot;
    // The goods auction.
    MarketSide market_side;
    int32_t market_amount;  // goods to sell, or to buy at most
    int32_t market_limit;   // the price it aims for
};

// Null where a controller could not be made.
extern CharacterController* g_controllers[kCharacters];

// Makes the five controllers in character order, playing for players 0, 0, 1, 2, 3. Each draws its
// building weights from the game's random source (three draws per row); at game levels 0 and 1 its
// kind-14 weights are 0.
void CreateCharacterControllers();
void ReleaseCharacterControllers();

// Lot claiming begins: every controller takes the round and the market as they stand and forgets its
// earlier claim.
void PrepareControllersForClaiming();

// Harvest of each goods kind: every controller starts its next decision afresh.
void ResetControllerActivities();

// The building mix the controller's player should aim for now, from its weights for this round, the
// player's stocks and demand, and the market it copied.
void ComputeTargetMix(CharacterController& controller);

// Whether the controller claims the offered lot in this frame. It picks the lot it likes best among
// those still to come and waits for it, then grabs it with its character's chance per frame.
bool ClaimDecision(CharacterController& controller, int offered_lot);

// The controller of the player's character; null when that character has none (a damaged save can
// name any character).
CharacterController* ControllerOf(int player);

// The claim decision of the controller of the player's character; false when the player's character
// has no controller (a damaged save can name any character).
bool ComputerClaims(int player, int offered_lot);
