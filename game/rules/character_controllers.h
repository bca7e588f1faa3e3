#pragma once
// The five character controllers, one per playable character, that play the players no person plays.
// Made once at program start and kept for the whole run. Each character has its own taste in
// buildings, its own way of judging a lot and its own eagerness to grab it.

#include <array>
#include <cstdint>

#include "game/rules/records.h"  // kCharacters, kKinds

constexpr int kPreferenceRows = 12;  // one row of building weights per round played

enum class ControllerActivity : int32_t { kNone, kClaiming, kBuilding, kMarket, kBidding };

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

// The building mix the controller's player should aim for now, from its weights for this round, the
// player's stocks and demand, and the market it copied.
void ComputeTargetMix(CharacterController& controller);

// Whether the controller claims the offered lot in this frame. It picks the lot it likes best among
// those still to come and waits for it, then grabs it with its character's chance per frame.
bool ClaimDecision(CharacterController& controller, int offered_lot);

// The claim decision of the controller of the player's character; false when the player's character
// has no controller (a damaged save can name any character).
bool ComputerClaims(int player, int offered_lot);
