#include "game/scenes/computer_turn.h"

#include "game/modes/game_modes.h"
#include "game/rules/build_planner.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/scenes/board_walk.h"
#include "game/sound/sound_effects.h"
#include "game/widgets/event_animations.h"

namespace {

// The sound and the lot marker of the move the controller has just made.
void ShowMove(CharacterController& controller) {
    if (controller.move_effect >= 0) {
        PlaySoundEffect(controller.move_effect);
        controller.move_effect = -1;
    }
    if (controller.moved_lot >= 0) {
        MarkLot(controller.moved_lot, kMovedLotMarkerLife);
        controller.moved_lot = -1;
    }
}

}  // namespace

void ComputerTurnStep(const ModeInput& /*input*/) {
    if (g_fade_task != nullptr) return;
    const int player = CurrentPlayer();
    CharacterController* controller = ControllerOf(player);
    if (controller == nullptr) {  // a character without a controller plays nothing
        SetIncomeBonus(0);
        EndBuildingTurn();
        return;
    }
    // The turn's first frame: the effort it may spend, before the planner starts.
    if (controller->activity != ControllerActivity::kBuilding) {
        controller->action_budget = TurnActionBudget(PlayerRecord(player));
    }
    const bool finished = BuildStep(*controller);
    ShowMove(*controller);
    if (!finished) return;
    SetIncomeBonus(controller->action_budget * 2);
    EndBuildingTurn();
}
