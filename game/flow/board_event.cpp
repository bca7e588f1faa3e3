/*
 * Steps a board event's message pages: nothing happens during a fade, and a page advances on
 * confirm or after 241 frames, first hurrying any open message window. The spot page charges 12
 * and shows one of outcome pages 168 to 176 at random; an outcome page pays out and hands control
 * back to board walk.
 */
#include "game/flow/board_event.h"

#include "game/flow/game_modes.h"
#include "game/flow/scene_layouts.h"
#include "game/graphics/messages.h"
#include "game/rules/game_state.h"
#include "game/rules/random.h"
#include "game/tasks/task_list.h"

namespace {

constexpr int32_t kLongestFrames = 241;
constexpr int32_t kMessageTop = 360;
constexpr int32_t kSpotPage = 167;
constexpr int32_t kFirstOutcomePage = 168;
constexpr int32_t kOutcomePages = 9;
constexpr int32_t kSpotFee = 12;
constexpr GroupSet kBoardGroups = Groups({kGroupScene, kGroupOverlay, kGroupSummary});

// What an outcome page gives the player (stocks by KindIndex of the goods); pages not listed give nothing.
void GiveOutcome(int32_t page, Player& player) {
    switch (page) {
        case 169:
            player.money += 5;
            break;
        case 170:
        case 175:
            player.stock[0] += 3;
            break;
        case 172:
            player.stock[1] += 1;
            break;
        case 173:
            player.stock[1] += 3;
            break;
        case 174:
            player.stock[0] += 1;
            break;
        case 176:
            player.stock[2] += 1;
            break;
        case 177:
            player.stock[2] += 3;
            break;
        default:
            break;
    }
}

}  // namespace

void EnterBoardEvent() {
    ApplyGroupLayout({.run_off = kBoardGroups});
}

void BoardEventStep(const ModeInput& input) {
    if (g_fade_task != nullptr) return;
    if (input.current_pressed[kConfirm] == 0 && g_mode_frame_counter < kLongestFrames) return;
    if (g_message_window != nullptr) {
        HurryMessage();
        return;
    }
    // Restarts the 241-frame wait for the page shown next.
    g_mode_frame_counter = 1;
    KillGroup(kGroupMessage);
    Player& player = PlayerRecord(CurrentPlayer());
    if (g_current_message == kSpotPage) {
        player.money -= kSpotFee;
        // A Random() of 20 gives page 168 + 20 % 9 = 170, which pays 3 of stock 0 on the next
        // confirm.
        ShowMessageBoxed(kFirstOutcomePage + Random() % kOutcomePages, kMessageTop);
        return;
    }
    // Pages without a case, such as 168 and 171, give nothing.
    GiveOutcome(g_current_message, player);
    // Back to the board as it was: no mode entry, the walker and the board's tasks simply run on.
    ApplyGroupLayout({.run_on = kBoardGroups});
    g_current_mode = kModeBoardWalk;
}
