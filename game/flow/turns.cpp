/*
 * Handles the board's turn sequence. Turn positions 0 … 3 are ranks, and each turn's player is
 * PlayerAtRank of the position. EnterFirstTurn resets the position to 0 and fades to turn start.
 * Later turns advance it, and once position 3 has played, EnterNextTurn moves on to the event
 * phase.
 */
#include "game/flow/turns.h"

#include "game/flow/board_view.h"
#include "game/flow/game_modes.h"
#include "game/flow/scene_layouts.h"
#include "game/graphics/display.h"
#include "game/rules/game_state.h"

void EnterBoardWalk() {
    ShowBoardScene();
    ClearConfirmed();
}

void EnterTurnStart() {
    ShowBoardScene();
    SetPendingAction(0);
    ClearHeldPinky();
    ClearConfirmed();
    SetCurrentPlayer(PlayerAtRank(TurnPosition()));
    SetPendingAction(0);
    g_game.pending_message_page = -1;
}

void EnterNextTurn() {
    SetGroupRun(kGroupPanel, 0);
    // Position 3 is the last turn: stepping past it leaves the turns for the event phase.
    if (TurnPosition() + 1 > 3) {
        RequestMode(kModeEventPhase);
    } else {
        SetTurnPosition(TurnPosition() + 1);
        RequestMode(kModeTurnStart);
    }
}

void NextTurnStep(const ModeInput& input) {
    // Advances on a confirm press, or by itself once the mode has run more than 100 frames.
    if (input.current_pressed[kConfirm] || g_mode_frame_counter > 100) {
        SetTurnPosition(TurnPosition() + 1);
        RequestMode(kModeTurnStart);
    }
}

void EnterFirstTurn() {
    g_background_brightness = 0.0;
    ClearConfirmed();
    SetTurnPosition(0);
    FadeToMode(kModeTurnStart);
}

void EnterHumanTurn() { RequestMode(kModeStreet); }
