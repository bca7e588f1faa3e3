#include "game/scenes/computer_turn.h"

#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/build_planner.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/scenes/board_walk.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

namespace {

Task* g_hands = nullptr;

void ForgetHands(Task* /*task*/) {
    g_hands = nullptr;
}

// Every frame of the computer's turn, before the figures move: the current player's direction buttons
// are the ones its controller would press to reach its next move.
void HoldErrandButtons(Task* task) {
    if (g_current_mode != kModeComputerTurn) {
        task->life = 0;
        return;
    }
    task->life = 2;
    const int player = CurrentPlayer();
    const CharacterController* controller = ControllerOf(player);
    const WalkButtons buttons =
        controller != nullptr ? ErrandButtons(*controller, AvatarPosition(player)) : WalkButtons{};
    int32_t* held = g_held[player];
    held[kLeft] = buttons.left;
    held[kRight] = buttons.right;
    held[kUp] = buttons.up;
    held[kDown] = buttons.down;
}

void MakeHands() {
    // First in the list, so the buttons are held before the walker reads them.
    g_hands =
        MakeTask({.group = kGroupSystem, .life = 1, .priority = kOrderFirst, .on_update = HoldErrandButtons});
    if (g_hands != nullptr) g_hands->on_destroy = ForgetHands;
}

}  // namespace

void ComputerTurnStep(const ModeInput& /*input*/) {
    if (g_hands == nullptr) MakeHands();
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
    if (controller->move_effect >= 0) {
        PlaySoundEffect(controller->move_effect);
        controller->move_effect = -1;
    }
    if (!finished) return;
    SetIncomeBonus(controller->action_budget * 2);
    EndBuildingTurn();
}
