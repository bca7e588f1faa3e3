/*
 * Growth resets the turn position to 0, so each harvest entry steps it on to the next goods kind.
 * After the fourth kind, the round count rises, prices are recomputed and the round summary is
 * requested.
 */
#include "game/flow/harvest.h"

#include "game/flow/game_modes.h"
#include "game/flow/scene_layouts.h"
#include "game/input/input.h"
#include "game/rules/economy.h"
#include "game/rules/game_state.h"

void EnterGrowth() {
    KillGroup(kGroupMessage);
    RecomputeDemand();
    ClearConfirmed();
    SetTurnPosition(0);
}

void EnterHarvest() {
    ShowPanelOverBoard();
    g_pointer_flag = 1;
    SetTurnPosition(TurnPosition() + 1);
    ClearConfirmed();
    if (TurnPosition() == 2 && g_game.game_level != 2) SetTurnPosition(3);  // kind 14 is not grown there
    // Position 5 is reached only after every kind has been stepped through.
    if (TurnPosition() >= 5) {
        ++g_game.rounds_played;
        RecomputePrices();
        RequestMode(kModeRoundSummary);
    }
}
