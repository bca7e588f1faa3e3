/*
 * Draws the bar at the screen's top and the round counter at its bottom right. StatusBarLinesFor
 * turns the current mode and the pending action into a caption sprite and up to two hint sprites,
 * and DrawStatusBar reads it every frame. The hint helpers fall through one another: StreetHint
 * and BoardHint each handle their own actions and then defer to CarryingHint. CreateStatusBar
 * makes the single task that carries the draw callback.
 */
#include "game/flow/status_bar.h"

#include "game/flow/game_modes.h"
#include "game/graphics/sprites.h"
#include "game/rules/game_state.h"
#include "game/tasks/task_list.h"

namespace {

constexpr int32_t kNone = -1;
constexpr int32_t kRoundSprite = 190;       // "round"
constexpr int32_t kFinalRoundSprite = 191;  // "final"
constexpr int32_t kCarryingHint = 333;      // a building is carried

// The hint while a building, a remodelling or a lot offer is under way; kNone otherwise.
int32_t CarryingHint(int32_t action) {
    // Any action IsKind accepts shows the carrying hint before the specific remodel and offer
    // cases are checked.
    if (IsKind(action)) return kCarryingHint;
    switch (action) {
        case kActionRemodelChosen:
            return 404;
        case kActionRemodelPicked:
            return 405;
        case kActionOfferChosen:
            return 413;
        default:
            return kNone;
    }
}

// In the street, no pending action and a pinky action have their own hints; everything else falls
// back to CarryingHint.
int32_t StreetHint(int32_t action) {
    switch (action) {
        case kActionNone:
            return 321;
        case kActionPinky:
            return 322;
        default:
            return CarryingHint(action);
    }
}

// On the board only a picked offer adds its own hint; the rest matches CarryingHint.
int32_t BoardHint(int32_t action) {
    return action == kActionOfferPicked ? 416 : CarryingHint(action);
}

// Uses fixed screen coordinates and never reads the task's own position. A mode with no lines
// leaves the whole bar undrawn, round counter included.
void DrawStatusBar(Task*) {
    const std::optional<StatusBarLines> lines = StatusBarLinesFor(g_current_mode, PendingAction());
    if (!lines) return;
    g_sprites[lines->caption].tint_green = 0.0;
    DrawSprite(lines->caption, 64, 8);
    if (lines->hint != kNone) {
        const SpriteDef& hint = g_sprites[lines->hint];
        // The hint is right-aligned at x 600 and centred vertically on its offset. For example, a
        // hint 200 wide and 16 high with offset 8 has left 400 and top 0, so it is drawn at y 16
        // and a second hint at y 32.
        const int32_t left = 600 - hint.width;
        const int32_t top = lines->hint_offset - hint.height / 2;
        DrawSprite(lines->hint, left, top + 16);
        if (lines->second_hint != kNone) DrawSprite(lines->second_hint, left, top + 32);
    }
    DrawSprite(kRoundSprite, 630 - g_sprites[kRoundSprite].width, 444);
    // With 2 rounds played and a limit above 2, this shows 3. Once rounds_played reaches the
    // limit, the final sprite replaces the number.
    if (g_game.rounds_played < RoundLimit()) {
        DrawNumber(610, 460, g_game.rounds_played + 1, 1);
    } else {
        DrawSprite(kFinalRoundSprite, 630 - g_sprites[kFinalRoundSprite].width, 460);
    }
}

}  // namespace

// The fields are caption, hint, second hint and the hint's vertical offset. Only the goods auction
// has a second hint, and only the goods bidding and lot auction modes use offset 8. Unlisted modes
// give nullopt, which hides the bar.
std::optional<StatusBarLines> StatusBarLinesFor(int32_t mode, int32_t pending_action) {
    switch (mode) {
        case kModeLotClaiming:
            return StatusBarLines{360, 320, kNone, 0};
        case kModeStreet:
            return StatusBarLines{361, StreetHint(pending_action), kNone, 0};
        case kModeBoardWalk:
        case kModeBoardEvent:
            return StatusBarLines{361, BoardHint(pending_action), kNone, 0};
        case kModeTurnStart:
        case kModeComputerTurn:
            return StatusBarLines{361, kNone, kNone, 0};
        case kModeGrowth:
        case kModeEventPhase:
        case kModeAftermath:
            return StatusBarLines{362, kNone, kNone, 0};
        case kModeHarvest:
            return StatusBarLines{363, kNone, kNone, 0};
        case kModeGoodsAuction:
            return StatusBarLines{364, 350, 351, 0};
        case kModeGoodsBidding:
            return StatusBarLines{364, 352, kNone, 8};
        case kModeLotSale:
        case kModeRoundStart:
            return StatusBarLines{360, 403, kNone, 0};
        case kModeLotAuction:
            return StatusBarLines{360, 415, kNone, 8};
        case kModeRoundSummary:
            return StatusBarLines{366, kNone, kNone, 0};
        default:
            return std::nullopt;
    }
}

// Returns 1 when MakeTask yields a task and 0 when it gives null.
int CreateStatusBar() {
    return MakeTask({.group = kGroupSystem,
                     .x = 64000,
                     .y = 40000,
                     .counter = 2,
                     .life = 10,
                     .priority = 600,
                     .on_update = KeepAlive,
                     .on_draw = DrawStatusBar}) != nullptr
               ? 1
               : 0;
}
