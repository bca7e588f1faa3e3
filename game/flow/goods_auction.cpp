/*
 * Shows the auction panel over the board, and a turn position outside 1..4 skips straight to the
 * round summary.
 */
#include "game/flow/goods_auction.h"

#include "game/flow/game_modes.h"
#include "game/flow/scene_layouts.h"
#include "game/input/input.h"
#include "game/rules/game_state.h"

void EnterGoodsAuction() {
    ShowPanelOverBoard();
    g_pointer_flag = 1;
    ClearConfirmed();
    if (TurnPosition() < 1 || TurnPosition() > 4) RequestMode(kModeRoundSummary);
}
