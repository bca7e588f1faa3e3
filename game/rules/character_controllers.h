#pragma once
// The five character controllers, one per playable character, that play the players no person plays.
// Made once at program start and kept for the whole run.

#include <cstdint>

#include "game/rules/records.h"  // kCharacters

struct CharacterController {
    int32_t player;  // the player this controller plays for
};

// Null where a controller could not be made.
extern CharacterController* g_controllers[kCharacters];

// Makes the five controllers, playing for players 0, 0, 1, 2, 3.
void CreateCharacterControllers();
void ReleaseCharacterControllers();
