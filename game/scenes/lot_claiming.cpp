/*
 * Runs lot claiming: a cursor task steps over the vacant lots and publishes the lot under it in
 * g_claim_cursor_lot, and each frame LotClaimingStep offers that lot to every unconfirmed player.
 * The cursor moves once per three 100-ms ticks while no fade runs, and it asks for the first turn
 * after the last lot. A panel task shows the players' faces and dims each one once that player has
 * claimed. When all players have confirmed, the mode fades to the round start.
 */
#include "game/scenes/lot_claiming.h"

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/modes/timer_ticks.h"
#include "game/rules/board.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/rules/lots.h"
#include "game/rules/transactions.h"
#include "game/sound/cues.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/board_view.h"
#include "game/widgets/scene_layouts.h"

// Starts off the board (negative), and EnterLotClaiming resets it to the same value on each entry.
int32_t g_claim_cursor_lot = -4;

namespace {

constexpr double kCursorStart = -8.0;  // seven moves off the board before lot 0
constexpr double kTicksPerMove = 3.0;  // one move every 300 ms

// Work fields of the claim cursor: its lot position and the ticks counted towards its next move.
double& CursorLot(Task* task) {
    return task->w0;
}
double& Ticks(Task* task) {
    return task->w3;
}

// Counts 100-ms ticks only while no fade runs, consuming the shared tick flag. Each third tick
// moves one lot on, skipping any lot whose owner is not -1, and puts the frame on that lot's
// marker; reaching kLots ends the cursor and sets -1.
void CursorStep(Task* task) {
    task->life = 1000;
    if (task->age == 0) Ticks(task) = 0.0;
    if (g_fade_task != nullptr || g_tick_100ms == 0) return;
    g_tick_100ms = 0;
    Ticks(task) += 1.0;
    if (Ticks(task) < kTicksPerMove) return;
    Ticks(task) = 0.0;
    task->visible = 1;
    CursorLot(task) += 1.0;
    while (LotOwner(static_cast<int>(CursorLot(task))) != -1 && CursorLot(task) < kLots)
        CursorLot(task) += 1.0;
    if (CursorLot(task) >= kLots) {
        task->life = -1;
        g_claim_cursor_lot = -1;
        RequestMode(kModeFirstTurn);
        return;
    }
    g_claim_cursor_lot = static_cast<int32_t>(CursorLot(task));
    const MapPoint cursor = LotMarkerPoint(LotCoordinates(g_claim_cursor_lot));
    task->x = cursor.x;
    task->y = cursor.y;
}

// Columns are 160 pixels wide: player 2's tint box starts at x 320 and its face at 352, and the
// face drops to alpha 128 once that player has confirmed.
void DrawPanels(Task*) {
    for (int i = 0; i < kPlayers; ++i) {
        const int32_t left = 160 * i;
        ColourTint tint{};
        if (PlayerColourTint(i, tint)) FillRect(left, 360, 160, 110, tint.red, tint.green, tint.blue, 0.25);
        DefineSprite(kFirstFaceSprite + i, kSlotFaces, PlayerRecord(i).character * 96, 0, 96, 96);
        DrawSpriteAlpha(kFirstFaceSprite + i, left + 32, 370, Confirmed(i) != 0 ? 128 : 255);
    }
}

bool Claims(int player, int32_t candidate) {
    // A person claims by holding confirm, so keeping it held claims the very lot the cursor
    // reaches next.
    if (PlayerRecord(player).human != 0) return g_held[player][kConfirm] != 0;
    return ComputerClaims(player, candidate);
}

}  // namespace

void CreateClaimCursor() {
    Task* cursor = MakeTask({.group = kGroupScene,
                             .w0 = kCursorStart,
                             .counter = 2,
                             .sprite = kSelectionFrameSprite,
                             .life = 10,
                             .priority = kOrderActor,
                             .on_update = CursorStep});
    if (cursor != nullptr) cursor->visible = 0;
    // Clears the shared tick so the cursor's first count starts from this moment.
    g_tick_100ms = 0;
    MakeTask({.group = kGroupScene,
              .x = 32000,
              .y = 20000,
              .counter = 2,
              .sprite = kNoSprite,
              .life = 10,
              .priority = kOrderScenePanel,
              .on_update = KeepAlive,
              .on_draw = DrawPanels});
}

void EnterLotClaiming() {
    PrepareControllersForClaiming();
    g_claim_cursor_lot = -4;
    KillGroups();
    ApplyGroupLayout(kBoardLayout);
    g_pointer_flag = 1;
    CreateBoardMap();
    CreateClaimCursor();
    CreateLotTiles();
    ClearConfirmed();
}

void LotClaimingStep(const ModeInput&) {
    const int32_t candidate = g_claim_cursor_lot;
    bool all_claimed = true;
    for (int p = 0; p < kPlayers; ++p) all_claimed = all_claimed && Confirmed(p) != 0;
    if (all_claimed) {
        FadeToMode(kModeRoundStart);
        return;
    }
    // The lowest-ranked player is asked first and so wins a lot that several want in the same frame.
    for (int rank = kPlayers - 1; rank >= 0; --rank) {
        const int p = PlayerAtRank(rank);
        if (Confirmed(p) != 0 || !Claims(p, candidate)) continue;
        // A refused claim leaves the player unconfirmed and free to take a later lot; a confirmed
        // player is skipped for the rest of the mode.
        if (!ClaimLot(candidate, p)) continue;
        SetConfirmed(p, 1);
        PlaySoundEffect(kEffectSelect);
    }
}
