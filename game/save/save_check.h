#pragma once
// Whether a loaded state is one the game could have saved. Every field of the file is held to the values
// play can give it; a state that fails is damaged and is not continued.

#include <string>

#include "game/rules/game_state.h"

// The first value of the game state that play could not have given, in a few words ("player 2 money -13");
// empty when the state is one the game could have saved.
std::string SavedStateProblem(const GameState& game);
