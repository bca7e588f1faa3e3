/*
 * Sets up the board for a building turn and handles its confirm presses and its end. A person's
 * turn gets the walker, the lot window following it and the event spot spawner; the computer's
 * turn gets only the bare board; both get the status window and, where the player has a
 * controller, a fresh action budget. BoardActionStep reads the pending action to decide what
 * confirm on the lot under the walker does.
 */
#include "game/scenes/board_walk.h"

#include "game/graphics/sprite_catalogue.h"
#include "game/modes/game_modes.h"
#include "game/rules/board.h"
#include "game/rules/character_controllers.h"
#include "game/rules/economy.h"
#include "game/rules/game_state.h"
#include "game/rules/lot_sales.h"
#include "game/rules/lots.h"
#include "game/rules/transactions.h"
#include "game/sound/cues.h"
#include "game/sound/music.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/board_view.h"
#include "game/widgets/event_spot.h"
#include "game/widgets/status_window.h"
#include "game/widgets/turn_popups.h"
#include "game/widgets/walker.h"

namespace {

// The board without a walker, as both board-turn modes show it.
void ShowTurnBoard() {
    g_street_view = 0;
    ShowBoardScene();
    ClearCollisionMap();
}

// The panel of both board-turn modes, and what the computer may do in the turn.
void FinishTurnBoard(int player) {
    CreateStatusWindow(kGroupScene, 32, 360, player);
    ClearConfirmed();
    CharacterController* controller = ControllerOf(player);
    if (controller != nullptr) controller->action_budget = TurnActionBudget(PlayerRecord(player));
}

void MarkLot(LotCell lot, int32_t sprite) {
    const MapPoint mark = LotEffectPoint(lot);
    CreateSpriteTask(kGroupScene, mark.x, mark.y, sprite, kOrderWindow);
}

}  // namespace

void EnterBoardWalk() {
    ShowTurnBoard();
    const int player = CurrentPlayer();
    CreateWalker(player);
    CreateLotWindowAtWalker(kGroupScene, 360, 360, player);
    CreateEventSpotSpawner();
    FinishTurnBoard(player);
}

// The computer has no figure on the board: its moves show as frames blinking on the lots they change.
void EnterComputerTurn() {
    ShowTurnBoard();
    FinishTurnBoard(CurrentPlayer());
}

void BoardActionStep(const ModeInput& input) {
    if (g_fade_task != nullptr || input.current_pressed[kConfirm] == 0) return;
    const int player = CurrentPlayer();
    const LotCell cell = LotUnder(AvatarPosition(player));
    // Confirm off the lot grid does nothing, so LotNumber is never reached with a cell outside it.
    if (cell.column < 0 || cell.column >= kLotColumns || cell.row < 0 || cell.row >= kLotRows) return;
    const int lot = LotNumber(cell.column, cell.row);
    switch (PendingAction()) {
        case kActionRemodelChosen:
            PlaySoundEffect(kEffectSelect);
            SetPickedLot(cell);
            SetPendingAction(kActionRemodelPicked);
            MarkLot(cell, kRemodelMarkSprite);
            break;
        // While a picked lot waits for remodelling, further presses on the board are ignored.
        case kActionRemodelPicked:
            break;
        case kActionOfferChosen:
            // A lot the player does not own leaves the offer pending, so another lot can still be
            // chosen.
            if (LotOwner(lot) != player) break;
            SetPendingAction(kActionNone);
            PlaySoundEffect(kEffectSelect);
            AppendLotSale(lot, player);
            MarkLot(cell, kSaleMarkSprite);
            break;
        default:
            // Plain confirm swaps only on the player's own lot, and the sound plays only when the
            // swap succeeds.
            if (LotOwner(lot) == player && SwapCarriedWithLot(lot)) PlaySoundEffect(kEffectProduce);
            break;
    }
}

int TurnActionBudget(const Player& player) {
    const double stock = player.stock[0], demand = player.demand[0];
    if (stock >= demand) return 100;
    // The added ones let an empty stock still count: stock 0 against demand 9 gives 1 / 10 * 100 =
    // 10, and stock 1 against demand 2 truncates 66.7 to 66.
    return static_cast<int>((stock + 1) / (demand + 1) * 100);
}

void EndBuildingTurn() {
    ShowIncomeWindow(PayTurnIncome());
    RequestModeReturning(kModePause, kModeNextTurn);
    PlayMusic(kMusicTurnEnd);
}
