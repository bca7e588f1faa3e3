/*
 * Runs the auction of one goods kind as two tasks that share the kind in their param, the auction
 * state in g_auction and each player's BidOf record. CreateGoodsAuction records start stocks and
 * makes the opening task. That task lets each player pick a side while its countdown runs, waits a
 * short pause, and then either ends in the harvest or makes the bidding task and requests mode 15.
 * Each bidding frame moves every record in rank order, settles the bars and may trade one unit,
 * then ticks the countdown. Once the countdown falls below zero, the closing wait leads to the
 * harvest.
 */
#include "game/scenes/goods_auction.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/auction.h"
#include "game/rules/auction_bidding.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/rules/market_decision.h"
#include "game/rules/saturated.h"
#include "game/rules/transactions.h"
#include "game/sound/cues.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/auction_countdown.h"
#include "game/widgets/auction_screen.h"
#include "game/widgets/goods_heading.h"
#include "game/widgets/scene_layouts.h"
#include "game/widgets/walker.h"

namespace {

// With the countdown starting at 200 and falling by one each frame, the opening lets players
// choose for 200 frames (values 199 down to 0). It then pauses while the value is between -1 and
// -50, and goes on at -51. The bidding ends once its countdown falls below -100, about 100 frames
// after it first goes negative.
constexpr double kCountdownStart = 200.0;
constexpr double kChoosingPause = -50.0;
constexpr double kClosingWait = -100.0;
// A trade can only happen on frames where the task's age is a multiple of 16, so at most one unit
// changes hands every 16 frames.
constexpr int32_t kTradeEvery = 16;

// Goods phases 1..4 auction goods 13, 14, 11 and 12.
constexpr std::array<int, 4> kKindOfPhase = {13, 14, 11, 12};

// A player counts as a person when the human field of their record is nonzero.
bool IsPerson(int player) {
    return PlayerRecord(player).human != 0;
}

void BecomeBuyer(int player) {
    BidOf(player).seller = 0;
    BidOf(player).position = kBuyerRest;
}

void BecomeSeller(int player) {
    // A player without a start stock of this kind can't become a seller and keeps their current
    // side.
    if (AuctionStartStock(player) <= 0) return;
    BidOf(player).seller = 1;
    BidOf(player).position = kSellerRest;
}

// A person changes side only while pressing, and lower wins when both buttons are held. A
// character is re-decided on every choosing frame from its start stock. A player with no
// controller keeps their side.
void ChooseSide(int player) {
    if (IsPerson(player)) {
        if (g_pressed[player][kLower] != 0)
            BecomeBuyer(player);
        else if (g_pressed[player][kRaise] != 0)
            BecomeSeller(player);
        return;
    }
    CharacterController* controller = ControllerOf(player);
    if (controller == nullptr) return;
    if (MarketDecision(*controller, AuctionStartStock(player)))
        BecomeSeller(player);
    else
        BecomeBuyer(player);
}

// Trade is possible when the market has supply or some seller has start stock. For example, with
// no market supply and every player a buyer, the opening goes straight to the harvest.
bool AnybodyCanTrade(int kind) {
    if (MarketSupplyOf(kind) != 0) return true;
    for (int p = 0; p < kPlayers; ++p)
        if (BidOf(p).seller != 0 && AuctionStartStock(p) > 0) return true;
    return false;
}

void BiddingStep(Task* task);
void DrawGoodsAuction(Task* task);

void OpeningStep(Task* task) {
    task->life = 100;
    Countdown(task) -= 1.0;
    if (Countdown(task) >= 0.0) {
        for (int p = 0; p < kPlayers; ++p) ChooseSide(p);
        TickAuctionCountdown(static_cast<int32_t>(Countdown(task)));
        return;
    }
    if (Countdown(task) >= kChoosingPause) return;
    task->life = -1;
    // The opening task has already set its own life to -1 before this choice.
    if (!AnybodyCanTrade(task->param)) {
        RequestMode(kModeHarvest);
        return;
    }
    // The bidding task is made like the opening one, with a fresh countdown value, but it runs
    // BiddingStep.
    Task* bidding = MakeTask({.group = kGroupPanel,
                              .w4 = kCountdownStart,
                              .counter = 2,
                              .sprite = kNoSprite,
                              .life = 10,
                              .priority = kOrderMarketScreen,
                              .on_update = BiddingStep,
                              .on_draw = DrawGoodsAuction});
    // The kind is carried from the opening task to the bidding task.
    if (bidding != nullptr) bidding->param = task->param;
    RequestMode(kModeGoodsBidding);
}

// What the frame's presses did.
struct FrameMoves {
    bool any_press = false;
    bool any_move = false;
    bool price_stuck = false;
};

// For non-persons, the controller's bid overwrites the held buttons each frame, with both cleared
// when there is no controller. A seller rises up to kSellerRest and falls down to the buyer bar. A
// buyer falls down to kBuyerRest.
void MoveRecord(const Task* task, int player, FrameMoves& frame) {
    int32_t* held = g_held[player];
    const int kind = task->param;
    BidRecord& record = BidOf(player);
    const int32_t stock = GoodsStock(player, kind);
    if (!IsPerson(player)) {
        held[kRaise] = 0;
        held[kLower] = 0;
        if (CharacterController* controller = ControllerOf(player); controller != nullptr) {
            const BidButtons buttons = record.seller != 0 ? SellerBid(*controller, stock, record)
                                                          : BuyerBid(*controller, stock, record);
            held[kRaise] = buttons.raise;
            held[kLower] = buttons.lower;
        }
    }
    const int32_t money = PlayerRecord(player).money;
    bool moved = false;
    if (held[kRaise] != 0) {
        frame.any_press = true;
        // A buyer may climb only as far as the seller bar and as far as their money allows. The
        // price is base + position / 5, so money 130 at base 100 gives (130 - 100) * 5 = 150,
        // where the price is exactly 130. The 64-bit product is saturated so a large money value
        // can't overflow.
        const int32_t limit =
            record.seller != 0
                ? kSellerRest
                : std::min(g_auction.seller_bar, Saturated((int64_t{money} - g_auction.base_price) * 5));
        if (record.position < limit) {
            ++record.position;
            ++record.press_counter;
            moved = frame.any_move = true;
        } else if (record.seller == 0 && AuctionMarketStock() == 0 && task->age % 5 == 0 &&
                   record.position > kLadderTop) {
            moved = frame.price_stuck = true;
        }
    }
    if (held[kLower] != 0) {
        frame.any_press = true;
        // A seller whose stock ran out is put back at rest before lowering, so they can't leave
        // it.
        if (record.seller != 0 && stock == 0) record.position = kSellerRest;
        const int32_t limit = record.seller != 0 ? g_auction.buyer_bar : kBuyerRest;
        if (record.position > limit) {
            --record.position;
            ++record.press_counter;
            moved = frame.any_move = true;
        }
    }
    if (record.seller != 0 && stock == 0) record.position = kSellerRest;
    // A buyer who can no longer afford their position drops to rest. For example, base 100 and
    // position 60 give a price of 112, so money 110 sends them back.
    if (record.seller == 0 && money < g_auction.base_price + record.position / 5)
        record.position = kBuyerRest;
    // press_counter counts consecutive frames with a move and restarts at zero on any frame
    // without one.
    if (!moved) record.press_counter = 0;
}

// The auction as the frame starts, before the bars settle: a trade is made between these sides at
// these bars.
struct TradeSides {
    int seller, buyer;
    int32_t base_price, seller_bar, buyer_bar;
};

// One unit changes hands between the best seller and the best buyer, the market taking the side nobody
// takes. The seller gets the price of the seller bar, the buyer pays that of the buyer bar.
bool Trade(int kind, const TradeSides& sides) {
    return TradeGoodsUnit(kind, sides.seller, sides.base_price + sides.seller_bar / 5, sides.buyer,
                          sides.base_price + sides.buyer_bar / 5);
}

void BiddingStep(Task* task) {
    task->life = 100;
    if (Countdown(task) < 0.0) {
        Countdown(task) -= 1.0;
        if (Countdown(task) < kClosingWait) RequestMode(kModeHarvest);
        return;
    }
    const TradeSides sides{g_auction.best_seller, g_auction.best_buyer, g_auction.base_price,
                           g_auction.seller_bar, g_auction.buyer_bar};
    FrameMoves frame;
    for (int rank = 0; rank < kPlayers; ++rank) MoveRecord(task, PlayerAtRank(rank), frame);
    SettleGoodsBars();
    // Evaluated left to right and stopping early, so Trade runs only on a flagged 16th frame in
    // which someone pressed.
    const bool trade_made = g_auction.trade_flag != 0 && task->age % kTradeEvery == 0 && frame.any_press &&
                            Trade(task->param, sides);
    if (frame.price_stuck) PriceCreep();
    // When the bars are more than 74 apart, the countdown keeps ticking every fourth frame during
    // moves; when they are closer, only every eighth.
    const int32_t speed = std::abs(g_auction.seller_bar - g_auction.buyer_bar) > 74 ? 4 : 8;
    // Trade frames are multiples of 16 and so even, which means this odd-frame return never drops
    // the trade sound. A frame with a trade doesn't tick the countdown.
    if (task->age % 2 != 0) return;
    if (trade_made) {
        PlaySoundEffect(kEffectBuySell);
        return;
    }
    // Without moves the countdown ticks every second frame, so 200 ticks take about 400 frames.
    if (frame.any_move && task->age % speed != 0) return;
    Countdown(task) -= 1.0;
    TickAuctionCountdown(static_cast<int32_t>(Countdown(task)));
}

// Each bar is drawn kLadderFoot - bar pixels down with its price base + bar / 5. The market's top
// price appears only while supply is left.
void DrawLadder(int kind) {
    DrawSprite(kMarketSprite, 32, 316);
    FillRect(32, kLadderFoot, 544, 1, 1.0, 1.0, 0.0, 1.0);
    DrawPrice(64, 303, g_auction.base_price, 1);
    const int32_t buyer_y = kLadderFoot - g_auction.buyer_bar;
    FillRect(80, buyer_y, 496, 1, 1.0, 1.0, 0.0, 0.5);
    DrawPrice(328, buyer_y, g_auction.base_price + g_auction.buyer_bar / 5, 0);
    const int32_t seller_y = kLadderFoot - g_auction.seller_bar;
    FillRect(80, seller_y, 496, 1, 1.0, 0.0, 1.0, 0.5);
    DrawPrice(328, seller_y - 16, g_auction.base_price + g_auction.seller_bar / 5, 0);
    const int32_t supply = MarketSupplyOf(kind);
    if (supply > 0) {
        DrawSprite(kMarketSprite, 32, 104);
        FillRect(32, 152, 544, 1, 0.0, 1.0, 1.0, 1.0);
        DrawPrice(64, 160, g_auction.top_price, 1);
    }
    DrawSprite(kRemainingLabelSprite, 32, 224);
    const DrawnRect count = DrawNumber(48, 240, supply, 1);
    DrawSprite(kCountSprite, count.right, 240);
}

void DrawPlayer(int player, int kind) {
    const BidRecord& record = BidOf(player);
    const bool sells = record.seller != 0;
    // Sellers are drawn 64 pixels above buyers at the same position.
    const int32_t y = kLadderFoot - record.position - (sells ? 64 : 0);
    DrawBidder(player, y, sells);
    const int32_t x0 = ColumnLeft(player);
    DrawSprite(kStockLabelSprite, x0 + 8, 432);
    const DrawnRect stock = DrawNumber(x0 + 64, 432, GoodsStock(player, kind), 0);
    DrawSprite(kCountSprite, stock.right, 432);
    // Only goods 11 and 12 have a demand to show.
    if (kind == 11 || kind == 12) {
        const auto demand =
            static_cast<int32_t>(PlayerRecord(player).demand[static_cast<size_t>(KindIndex(kind))]);
        const DrawnRect wanted = DrawNumber(x0 + 64, 448, demand, 0);
        DrawSprite(kCountSprite, wanted.right, 448);
        DrawSprite(kDemandLabelSprite, x0 + 8, 448);
    }
    if (g_auction.best_seller == player) DrawSprite(kBestSellerSprite, x0 + 48, y - 32);
    if (g_auction.best_buyer == player) DrawSprite(kBestBuyerSprite, x0 + 48, y + 64);
}

void DrawGoodsAuction(Task* task) {
    DrawAuctionBackdrop(task);
    DrawLadder(task->param);
    DrawGoodsHeading(task->param);
    for (int p = 0; p < kPlayers; ++p) DrawPlayer(p, task->param);
}

}  // namespace

void CreateGoodsAuction(int kind) {
    // Any kind that fails IsKind makes nothing and records no start stocks.
    if (!IsKind(kind)) return;
    Task* task = MakeTask({.group = kGroupPanel,
                           .w4 = kCountdownStart,
                           .counter = 2,
                           .sprite = kNoSprite,
                           .life = 10,
                           .priority = kOrderMarketScreen,
                           .on_update = OpeningStep,
                           .on_draw = DrawGoodsAuction});
    if (task != nullptr) task->param = kind;
    // The start stocks are recorded even if MakeTask returned null; ChooseSide and AnybodyCanTrade
    // read them.
    RecordAuctionStartStocks(kind);
}

void EnterGoodsAuction() {
    g_street_view = 1;
    ShowPanelOverBoard();
    g_pointer_flag = 1;
    ClearConfirmed();
    const int phase = TurnPosition();
    // A phase outside 1..4 skips the auction for the round summary. Otherwise, phase 3 for example
    // auctions goods 11.
    if (phase < 1 || phase > 4) {
        RequestMode(kModeRoundSummary);
        return;
    }
    const int kind = kKindOfPhase[static_cast<size_t>(phase - 1)];
    CreateGoodsAuction(kind);
    OpenGoodsAuction(kind);
}
