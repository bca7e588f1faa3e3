/*
 * Runs an auction price ladder held in the global g_auction. Each player's BidRecord tells whether
 * the player sells and where on the ladder they stand. The Open functions reset the prices and
 * records, and the Settle functions move the buyer and seller bars to the best standing bids and
 * pick the leaders. A leader still at the bar keeps the lead; otherwise the last player in
 * PlayerAtRank order at the bar is taken.
 */
#include "game/rules/auction.h"

#include "game/rules/game_state.h"

Auction g_auction;

namespace {

bool OnLadder(const BidRecord& record) {
    return record.position >= 0 && record.position <= kLadderTop;
}

int32_t MoneyOf(int player) {
    return PlayerRecord(player).money;
}

void ResetBids() {
    for (BidRecord& record : g_auction.bids) record = {0, kBuyerRest, 0};
}

}  // namespace

void OpenGoodsAuction(int kind) {
    // Kinds outside 11..14 leave g_auction untouched.
    if (kind < 11 || kind > 14) return;
    g_auction.kind = kind;
    g_auction.base_price = g_game.market.price[static_cast<size_t>(KindIndex(kind))];
    // A price of 100 gives a top price of 135, the money a buyer needs at bar 0.
    g_auction.top_price = g_auction.base_price + 35;
    g_auction.buyer_bar = 0;
    g_auction.seller_bar = kLadderTop;
    g_auction.best_buyer = -1;
    g_auction.best_seller = -1;
    g_auction.trade_flag = 0;
    ResetBids();
}

void OpenLotAuction(int32_t value, int seller) {
    // Three quarters of value, rounded down per half: 100 gives 25 + 50 = 75, and 7 gives 1 + 3 =
    // 4.
    g_auction.base_price = value / 4 + value / 2;
    g_auction.buyer_bar = 0;
    g_auction.best_buyer = -1;
    g_auction.best_seller = seller >= 0 && seller < kPlayers ? seller : -1;
    g_auction.trade_flag = 0;
    ResetBids();
    if (g_auction.best_seller >= 0) BidOf(g_auction.best_seller) = {1, kSellerRest, 0};
}

int32_t AuctionMarketStock() {
    return MarketSupplyOf(g_auction.kind);
}

BidRecord& BidOf(int player) {
    // An out-of-range player reads and writes player 0's record.
    return g_auction.bids[static_cast<size_t>(player >= 0 && player < kPlayers ? player : 0)];
}

void SettleGoodsBars() {
    int32_t s = kLadderTop;
    int32_t b = 0;
    for (const BidRecord& record : g_auction.bids) {
        // second_seller and second_buyer take the previous bar each time a better record replaces
        // it.
        if (record.seller != 0 && record.position < s) {
            g_auction.second_seller = s;
            s = record.position;
        }
        if (record.seller == 0 && record.position > b) {
            g_auction.second_buyer = b;
            b = record.position;
        }
    }
    int seller_candidate = -1;
    int buyer_candidate = -1;
    for (int rank = 0; rank < kPlayers; ++rank) {
        const int player = PlayerAtRank(rank);
        const BidRecord& record = BidOf(player);
        if (record.seller != 0) {
            if (record.position <= s) {
                s = record.position;
                seller_candidate = player;
            } else if (g_auction.best_seller == player) {
                g_auction.best_seller = -1;
            }
        } else if (record.position >= b && MoneyOf(player) >= b / 5 + g_auction.top_price) {
            b = record.position;
            buyer_candidate = player;
        } else if (g_auction.best_buyer == player) {
            g_auction.best_buyer = -1;
        }
    }
    if (g_auction.best_seller == -1) g_auction.best_seller = seller_candidate;
    if (g_auction.best_buyer == -1) g_auction.best_buyer = buyer_candidate;
    g_auction.trade_flag = 0;
    // Crossed bars meet at their midpoint and mark a trade: a seller at 10 and a buyer at 16 both
    // become 13.
    if (s <= b) {
        s = b = (s + b) / 2;
        g_auction.trade_flag = 1;
    }
    g_auction.seller_bar = s;
    g_auction.buyer_bar = b;
    if (b < 0) g_auction.best_buyer = -1;
    if (s > kLadderTop) g_auction.best_seller = -1;
}

void SettleLotBars(bool advance) {
    // advance raises the price before bidders' money is checked against it.
    if (advance) ++g_auction.base_price;
    int32_t b = 0;
    for (const BidRecord& record : g_auction.bids)
        if (record.seller == 0 && record.position > b) b = record.position;
    int candidate = -1;
    for (int rank = 0; rank < kPlayers; ++rank) {
        const int player = PlayerAtRank(rank);
        const BidRecord& record = BidOf(player);
        if (record.seller != 0) continue;
        if (record.position >= b && MoneyOf(player) >= b / 5 + g_auction.base_price) {
            b = record.position;
            candidate = player;
        } else if (g_auction.best_buyer == player) {
            g_auction.best_buyer = -1;
        }
    }
    if (g_auction.best_buyer == -1) g_auction.best_buyer = candidate;
    g_auction.buyer_bar = b;
}

void PriceCreep() {
    // Buyers above rest slide 4 steps down as the price rises by one.
    ++g_auction.base_price;
    for (BidRecord& record : g_auction.bids)
        if (record.seller == 0 && record.position > kBuyerRest) record.position -= 4;
}

int ActiveSellers() {
    int count = 0;
    // Only records at positions 0..kLadderTop count as active.
    for (const BidRecord& record : g_auction.bids) count += record.seller != 0 && OnLadder(record) ? 1 : 0;
    return count;
}

int ActiveBuyers() {
    int count = 0;
    for (const BidRecord& record : g_auction.bids) count += record.seller == 0 && OnLadder(record) ? 1 : 0;
    return count;
}
