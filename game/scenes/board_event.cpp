/*
 * Runs the board event: entering stops the board's groups, and each step, once confirm or a
 * timeout lets it through, either charges the spot fee and shows a random outcome page, or gives
 * that outcome and lets the board run on. Which of the two happens rests only on the message
 * number showing.
 */
#include "game/scenes/board_event.h"

#include "game/graphics/messages.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/rules/random.h"
#include "game/rules/transactions.h"
#include "game/tasks/task_list.h"
#include "game/widgets/scene_layouts.h"

namespace {

constexpr int32_t kLongestFrames = 241;
constexpr int32_t kMessageTop = 360;
constexpr int32_t kSpotPage = 167;
constexpr int32_t kFirstOutcomePage = 168;
constexpr int32_t kOutcomePages = 9;
constexpr GroupSet kBoardGroups = Groups({kGroupScene, kGroupOverlay, kGroupSummary});

}  // namespace

void EnterBoardEvent() {
    ApplyGroupLayout({.run_off = kBoardGroups});
}

void BoardEventStep(const ModeInput& input) {
    if (g_fade_task != nullptr) return;
    // Without confirm, the step waits until 241 frames have passed since the counter was last set
    // to 1.
    if (input.current_pressed[kConfirm] == 0 && g_mode_frame_counter < kLongestFrames) return;
    if (g_message_window != nullptr) {
        HurryMessage();
        return;
    }
    g_mode_frame_counter = 1;
    KillGroup(kGroupMessage);
    if (g_current_message == kSpotPage) {
        PaySpotFee(CurrentPlayer());
        // The outcome given later is the page number less 168, so page 170 gives outcome 2.
        ShowMessageBoxed(kFirstOutcomePage + Random() % kOutcomePages, kMessageTop);
        return;
    }
    GiveSpotOutcome(CurrentPlayer(), g_current_message - kFirstOutcomePage);
    // Back to the board as it was: no mode entry, the walker and the board's tasks simply run on.
    ApplyGroupLayout({.run_on = kBoardGroups});
    g_current_mode = kModeBoardWalk;
}
