/*
 * Runs the status bar as one system-group task whose draw asks StatusBarLinesFor, every frame,
 * which caption and hints belong to the current mode and pending action, then draws them with the
 * round number. Hints go through StreetHint or BoardHint, which fall back to CarryingHint for the
 * actions the two places share. kNone (-1) marks an absent line. A mode without an entry yields
 * nothing, and then the bar draws nothing at all, not even the round number.
 */
#include "game/widgets/status_bar.h"

#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

namespace {

constexpr int32_t kNone = -1;

// The hint while a building, a remodelling or a lot offer is under way; kNone otherwise.
int32_t CarryingHint(int32_t action) {
    // Every building kind being carried is caught before the specific actions, so all kinds share
    // the one carrying hint.
    if (IsKind(action)) return kCarryingBuildingHintSprite;
    switch (action) {
        case kActionRemodelChosen:
            return kChooseRemodelHintSprite;
        case kActionRemodelPicked:
            return kReturnToRemodelHintSprite;
        case kActionOfferChosen:
            return kOfferLotHintSprite;
        default:
            return kNone;
    }
}

int32_t StreetHint(int32_t action) {
    switch (action) {
        case kActionNone:
            return kStreetHintSprite;
        case kActionPinky:
            return kCarryingPinkyHintSprite;
        default:
            return CarryingHint(action);
    }
}

int32_t BoardHint(int32_t action) {
    return action == kActionOfferPicked ? kReturnToEstateOfficeHintSprite : CarryingHint(action);
}

void DrawStatusBar(Task*) {
    const std::optional<StatusBarLines> lines = StatusBarLinesFor(g_current_mode, PendingAction());
    if (!lines) return;
    // The caption's green tint is zeroed in the shared sprite table each frame before it is drawn.
    g_sprites[lines->caption].tint_green = 0.0;
    DrawSprite(lines->caption, 64, 8);
    if (lines->hint != kNone) {
        const SpriteDef& hint = g_sprites[lines->hint];
        // Hints are right-aligned at x 600 and centred on hint_offset, then moved 16 down. A
        // 100×32 hint with offset 8 goes at (500, 8), and a second hint goes 16 lower at (500,
        // 24).
        const int32_t left = 600 - hint.width;
        const int32_t top = lines->hint_offset - hint.height / 2;
        DrawSprite(lines->hint, left, top + 16);
        if (lines->second_hint != kNone) DrawSprite(lines->second_hint, left, top + 32);
    }
    DrawSprite(kRoundLabelSprite, 630 - g_sprites[kRoundLabelSprite].width, 444);
    // Below the round limit the coming round's number (rounds played plus one) is shown. Once the
    // limit is reached, the final-round label takes its place.
    if (GameView().rounds_played < RoundLimit()) {
        DrawNumber(610, 460, GameView().rounds_played + 1, 1);
    } else {
        DrawSprite(kFinalRoundLabelSprite, 630 - g_sprites[kFinalRoundLabelSprite].width, 460);
    }
}

}  // namespace

std::optional<StatusBarLines> StatusBarLinesFor(int32_t mode, int32_t pending_action) {
    switch (mode) {
        case kModeLotClaiming:
            return StatusBarLines{kLotPhaseCaptionSprite, kClaimHintSprite, kNone, 0};
        case kModeStreet:
            return StatusBarLines{kTurnsCaptionSprite, StreetHint(pending_action), kNone, 0};
        case kModeBoardWalk:
        case kModeBoardEvent:
            return StatusBarLines{kTurnsCaptionSprite, BoardHint(pending_action), kNone, 0};
        case kModeTurnStart:
        case kModeComputerTurn:
            return StatusBarLines{kTurnsCaptionSprite, kNone, kNone, 0};
        case kModeGrowth:
        case kModeEventPhase:
        case kModeAftermath:
            return StatusBarLines{kTownCaptionSprite, kNone, kNone, 0};
        case kModeHarvest:
            return StatusBarLines{kHarvestCaptionSprite, kNone, kNone, 0};
        case kModeGoodsAuction:
            return StatusBarLines{kMarketCaptionSprite, kChooseSideHintSprite, kStayBuyerHintSprite, 0};
        case kModeGoodsBidding:
            return StatusBarLines{kMarketCaptionSprite, kGoodsBiddingHintSprite, kNone, 8};
        case kModeLotSale:
        case kModeRoundStart:
            return StatusBarLines{kLotPhaseCaptionSprite, kLotForSaleHintSprite, kNone, 0};
        case kModeLotAuction:
            return StatusBarLines{kLotPhaseCaptionSprite, kLotBiddingHintSprite, kNone, 8};
        case kModeRoundSummary:
            return StatusBarLines{kRankingCaptionSprite, kNone, kNone, 0};
        default:
            return std::nullopt;
    }
}

// Returns 1 when MakeTask gives a task and 0 when it gives null. KeepAlive as the update only
// keeps the task going; all the work is in the draw.
int CreateStatusBar() {
    return MakeTask({.group = kGroupSystem,
                     .x = 64000,
                     .y = 40000,
                     .counter = 2,
                     .life = 10,
                     .priority = kOrderStatusBar,
                     .on_update = KeepAlive,
                     .on_draw = DrawStatusBar}) != nullptr
               ? 1
               : 0;
}
