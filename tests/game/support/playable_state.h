#pragma once
// A state the game could have saved: a new game at level 0 with one person, and a hired pinky at work on
// one of that person's lots.

#include "game/rules/game_state.h"
#include "game/rules/new_game.h"

namespace test_support {

inline void SetUpPlayableState() {
    RestartGameState(7);
    for (int p = 0; p < kPlayers; ++p) g_game.players[static_cast<size_t>(p)].colour = p;
    g_game.game_level = 0;
    NewGameSetUp();
    GameLevelSetUp();
    g_game.human_player_count = 1;
    g_game.players[0].human = 1;
    g_game.pinkies[5].taken = 1;
    Lot& lot = g_game.lots[3];
    lot.owner = 0;
    lot.building = 11;
    lot.pinky = g_game.pinkies[5];
}

}  // namespace test_support
