/*
 * With nothing in the first sale slot (lot -1), the sale skips to the first turn. Otherwise the
 * board is shown, and each auction entry pops the next queued sale.
 */
#include "game/flow/lot_auction.h"

#include "game/flow/board_view.h"
#include "game/flow/game_modes.h"
#include "game/flow/scene_layouts.h"
#include "game/rules/game_state.h"
#include "game/rules/lot_sales.h"

void EnterLotSale() {
    ClearConfirmed();
    if (g_game.lot_sales[0].lot == -1) {
        RequestMode(kModeFirstTurn);
        return;
    }
    ShowBoardScene();
}

void EnterLotAuction() {
    ShowPanelOverBoard();
    PopLotSale();
}
