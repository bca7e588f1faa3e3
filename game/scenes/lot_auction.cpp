/*
 * Sells queued lots one at a time. EnterLotSale, which may first release a vacant lot when coming
 * from the round start, looks at the first queued sale. An empty queue leads to the first turn;
 * otherwise a blinking marker shows the lot for 300 frames and then fades to the auction.
 * EnterLotAuction pops the sale, opens the auction at the lot's value and makes the auction task,
 * in which only buyers move. When its countdown runs out, the lot goes to the best buyer or an
 * unsold banner shows. Both outcomes return to the lot sale mode for the next lot.
 */
#include "game/scenes/lot_auction.h"

#include <algorithm>
#include <array>

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/auction.h"
#include "game/rules/auction_bidding.h"
#include "game/rules/board.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/rules/lot_sales.h"
#include "game/rules/lots.h"
#include "game/rules/random_events.h"
#include "game/rules/transactions.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/auction_countdown.h"
#include "game/widgets/auction_screen.h"
#include "game/widgets/board_view.h"
#include "game/widgets/scene_layouts.h"
#include "game/widgets/walker.h"

namespace {

constexpr double kCountdownStart = 200.0;
constexpr double kClosingWait = -100.0;
constexpr int32_t kMarkerShowsFrom = 30;  // of every 60 frames
constexpr int32_t kMarkerFrames = 300;
constexpr int32_t kUnsoldShown = 1;  // the task's counter once the banner is up

void LotMarkerStep(Task* task) {
    task->life = 100;
    // The marker is visible while age % 60 is between 31 and 59, so it blinks once a second at 60
    // frames per second.
    task->visible = task->age % 60 > kMarkerShowsFrom ? 1 : 0;
    if (task->age <= kMarkerFrames) return;
    StartFade();
    RequestMode(kModeLotAuction);
    task->life = -1;
}

// The lot goes in w0 and the seller in param.
void CreateLotMarker(int lot, int seller) {
    const MapPoint marker = LotMarkerPoint(LotCoordinates(lot));
    Task* task = MakeTask({.group = kGroupScene,
                           .x = static_cast<double>(marker.x),
                           .y = static_cast<double>(marker.y),
                           .w0 = static_cast<double>(lot),
                           .sprite = kSelectionFrameSprite,
                           .life = 10,
                           .priority = kOrderLotMarker,
                           .on_update = LotMarkerStep});
    if (task != nullptr) task->param = seller;
}

// Sellers never move. A buyer climbs to the lower of the ladder top and (money - base) * 5, so
// money 140 at base 100 allows 200 unless kLadderTop is lower. At the top, every fifth frame marks
// that buyer and the frame as stuck.
void MoveBidder(const Task* task, int player, bool& price_stuck, std::array<bool, kPlayers>& stuck) {
    BidRecord& record = BidOf(player);
    if (record.seller != 0) return;
    int32_t* held = g_held[player];
    if (PlayerRecord(player).human == 0) {
        held[kRaise] = 0;
        held[kLower] = 0;
        if (CharacterController* controller = ControllerOf(player); controller != nullptr) {
            const BidButtons buttons = LotBid(*controller, g_auction.base_price, record);
            held[kRaise] = buttons.raise;
            held[kLower] = buttons.lower;
        }
    }
    bool moved = false;
    if (held[kRaise] != 0) {
        const int32_t limit = std::min(kLadderTop, (PlayerRecord(player).money - g_auction.base_price) * 5);
        if (record.position < limit) {
            ++record.position;
            ++record.press_counter;
            moved = true;
        } else if (task->age % 5 == 0 && record.position >= kLadderTop) {
            stuck[static_cast<size_t>(player)] = price_stuck = true;
        }
    }
    // Lowering is allowed even in a frame that raised. The press counter restarts only when
    // neither button moved the buyer.
    if (held[kLower] != 0 && record.position > kBuyerRest) {
        --record.position;
        ++record.press_counter;
    } else if (!moved) {
        record.press_counter = 0;
    }
}

// The lot goes to the best buyer at the price where the bidding stopped, building and pinky with it;
// the seller, if a player, is paid. False when nobody can buy it.
bool SellAuctionedLot(int lot) {
    // The price is base + buyer bar / 5, the same figure DrawLotAuction shows beside the buyer
    // bar.
    return SellLot(lot, g_auction.best_buyer, g_auction.best_seller,
                   g_auction.base_price + g_auction.buyer_bar / 5);
}

void ShowUnsold(Task* task) {
    // The counter makes the two banner sprites appear only once, though the pause is requested on
    // every call.
    if (task->counter != kUnsoldShown) {
        task->counter = kUnsoldShown;
        CreateSpriteTask(task->group, 20000, 20000, kUnsoldLeftSprite, kOrderWindow);
        CreateSpriteTask(task->group, 20000 + 100 * g_sprites[kUnsoldLeftSprite].width, 20000,
                         kUnsoldRightSprite, kOrderWindow);
    }
    RequestModeReturning(kModePause, kModeLotSale);
}

// The lot the auction screen sells, in its w5.
double& AuctionedLot(Task* task) {
    return task->w5;
}

void LotAuctionStep(Task* task) {
    task->life = 100;
    // Nothing happens while a fade runs, including the marker's fade into this mode.
    if (g_fade_task != nullptr) return;
    if (Countdown(task) < 0.0) {
        Countdown(task) -= 1.0;
        if (Countdown(task) >= kClosingWait) return;
        // Once the banner is up, no further sale is tried.
        if (task->counter == kUnsoldShown || !SellAuctionedLot(static_cast<int>(AuctionedLot(task)))) {
            ShowUnsold(task);
            return;
        }
        RequestMode(kModeLotSale);
        return;
    }
    bool price_stuck = false;
    std::array<bool, kPlayers> stuck{};
    for (int rank = 0; rank < kPlayers; ++rank) MoveBidder(task, PlayerAtRank(rank), price_stuck, stuck);
    SettleLotBars(price_stuck);
    // When a buyer is stuck at the top, every other buyer above rest drops 5 positions, which is
    // one price unit.
    if (price_stuck) {
        for (int p = 0; p < kPlayers; ++p) {
            BidRecord& record = BidOf(p);
            if (record.seller == 0 && !stuck[static_cast<size_t>(p)] && record.position >= kBuyerRest + 1)
                record.position -= 5;
        }
    }
    // The countdown ticks every fourth frame, so 200 ticks take about 800 frames.
    if (task->age % 4 != 0) return;
    Countdown(task) -= 1.0;
    TickAuctionCountdown(static_cast<int32_t>(Countdown(task)));
}

void DrawLotAuction(Task* task) {
    DrawAuctionBackdrop(task);
    FillRect(32, kLadderFoot, 544, 1, 1.0, 1.0, 0.0, 1.0);
    const int32_t buyer_y = kLadderFoot - g_auction.buyer_bar;
    FillRect(80, buyer_y, 496, 1, 1.0, 1.0, 0.0, 0.5);
    DrawPrice(328, buyer_y, g_auction.base_price + g_auction.buyer_bar / 5, 0);
    DrawSprite(kLotAuctionHeadingSprite, 128 - g_sprites[kLotAuctionHeadingSprite].width / 2, 24);
    for (int p = 0; p < kPlayers; ++p) {
        const BidRecord& record = BidOf(p);
        const bool sells = record.seller != 0;
        const int32_t y = (sells ? kLadderFoot - 64 : kLadderFoot) - record.position;
        DrawBidder(p, y, sells);
        if (g_auction.best_buyer == p) DrawSprite(kBestBuyerSprite, ColumnLeft(p) + 48, y + 64);
    }
}

}  // namespace

void CreateLotAuction(int lot, int seller) {
    Task* task = MakeTask({.group = kGroupScene,
                           .w4 = kCountdownStart,
                           .w5 = static_cast<double>(lot),
                           .sprite = kNoSprite,
                           .life = 10,
                           .priority = kOrderLotMarker,
                           .on_update = LotAuctionStep,
                           .on_draw = DrawLotAuction});
    if (task != nullptr) task->param = 20;
    // Only the player whose index matches seller becomes a seller. A seller value that matches no
    // player leaves every player a buyer.
    for (int p = 0; p < kPlayers; ++p) BidOf(p).seller = p == seller ? 1 : 0;
}

void EnterLotSale() {
    // A vacant lot is released only when the lot sale is entered from the round start mode.
    if (g_current_mode == kModeRoundStart) ReleaseLot();  // the town may offer a vacant lot
    ClearConfirmed();
    const LotSale next = GameView().lot_sales[0];
    if (next.lot == -1) {
        RequestMode(kModeFirstTurn);
        return;
    }
    g_street_view = 0;
    ShowBoardScene();
    CreateLotMarker(next.lot, next.seller);
}

void EnterLotAuction() {
    g_street_view = 1;
    ShowPanelOverBoard();
    const LotSale sale = PopLotSale();
    // A popped sale whose lot is out of range goes straight back to the lot sale for the next one.
    if (sale.lot < 0 || sale.lot >= kLots) {
        RequestMode(kModeLotSale);
        return;
    }
    OpenLotAuction(LotRecord(sale.lot).value, sale.seller);
    CreateLotAuction(sale.lot, sale.seller);
}
