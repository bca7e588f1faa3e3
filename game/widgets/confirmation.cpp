/*
 * Polls each human player's confirm press, latching it into the state, and reports whether every
 * human has confirmed.
 */
#include "game/widgets/confirmation.h"

#include "game/input/input.h"
#include "game/rules/game_state.h"

bool EveryHumanConfirmed() {
    bool all = true;
    for (int p = 0; p < kPlayers; ++p) {
        if (PlayerRecord(p).human == 0) continue;
        if (g_pressed[p][kConfirm]) SetConfirmed(p, 1);
        if (Confirmed(p) == 0) all = false;
    }
    return all;
}
