/*
 * Drives a player's building turn from its banner to the hand-over. EnterTurnStart resets the
 * pending action, the held pinky and the confirmations, takes the current player from the rank at
 * the turn position, and shows a rolled personal event. TurnStartStep then waits for any pending
 * message and for the banner before fading to the human or the computer turn. EnterNextTurn moves
 * the turn position on, and after position 3 it sends the round to the event phase. EnterFirstTurn
 * starts a round at position 0.
 */
#include "game/scenes/turns.h"

#include "game/graphics/display.h"
#include "game/graphics/messages.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/scenes/events.h"
#include "game/widgets/board_view.h"
#include "game/widgets/event_spot.h"
#include "game/widgets/scene_layouts.h"
#include "game/widgets/turn_banner.h"
#include "game/widgets/turn_timer.h"
#include "game/widgets/walker.h"

namespace {
constexpr int32_t kTurnMessageTop = 360;
constexpr int32_t kPersonalEventMessageTop = 370;
}  // namespace

void EnterTurnStart() {
    ShowBoardScene();
    CreateTurnBanner();
    SetPendingAction(kActionNone);
    ClearHeldPinky();
    ClearConfirmed();
    // Turn order follows the ranks: position 0 plays the player at rank 0.
    SetCurrentPlayer(PlayerAtRank(TurnPosition()));
    SetPendingAction(kActionNone);
    g_walker_entry = kTurnStartEntry;
    g_event_spot = -1;
    ShowEvent(RollPersonalEvent(CurrentPlayer()), kPersonalEventMessageTop);
}

void TurnStartStep(const ModeInput& input) {
    // Nothing happens while a fade is running.
    if (g_fade_task != nullptr) return;
    if (g_message_window == nullptr) {
        // A pending message page waits until frame 100 and until no message window is open.
        // Showing it restarts the counter at 1, so the banner's 200 frames count again from the
        // message.
        if (GameView().pending_message_page != -1 && g_mode_frame_counter > 99) {
            KillGroup(kGroupMessage);
            ShowMessage(GameView().pending_message_page, kTurnMessageTop);
            SetPendingMessagePage(-1);
            g_mode_frame_counter = 1;
            return;
        }
    } else if (g_mode_frame_counter > 200) {
        g_mode_frame_counter = 200;  // the banner waits while the message is read
    }
    // The turn moves on at frame 200, or after frame 50 while confirm is held.
    if (g_mode_frame_counter >= 200 || (g_mode_frame_counter > 50 && input.current_held[kConfirm])) {
        if (PlayerRecord(CurrentPlayer()).human != 0) {
            g_event_spot_switch = 1;  // the event spot may show on the board during this turn
            FadeToMode(kModeHumanTurn);
        } else {
            FadeToMode(kModeComputerTurn);
        }
    }
}

void EnterNextTurn() {
    SetGroupRun(kGroupPanel, 0);
    // The positions run from 0 to 3. Once position 3 has played, the round goes to the event phase
    // and the position stays at 3.
    if (TurnPosition() + 1 > 3) {
        RequestMode(kModeEventPhase);
    } else {
        SetTurnPosition(TurnPosition() + 1);
        RequestMode(kModeTurnStart);
    }
}

void NextTurnStep(const ModeInput& input) {
    if (input.current_pressed[kConfirm] || g_mode_frame_counter > 100) {
        SetTurnPosition(TurnPosition() + 1);
        RequestMode(kModeTurnStart);
    }
}

void EnterFirstTurn() {
    // The background starts fully dark for the first turn.
    g_background_brightness = 0.0;
    ClearConfirmed();
    SetTurnPosition(0);
    FadeToMode(kModeTurnStart);
}

void EnterHumanTurn() {
    // A person's turn starts a turn timer in the system group, then goes to the street.
    g_street_view = 1;
    CreateTurnTimer(kGroupSystem);
    RequestMode(kModeStreet);
}
