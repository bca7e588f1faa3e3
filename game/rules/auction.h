#pragma once
// The price ladder shared by the goods auctions and the lot auctions: one auction at a time, a bid
// record per player, and the two bars where the best offers stand.
//
// A position stands for a price: the auction's base + position / 5. Positions 0..175 lie on the
// ladder; a buyer that does not bid rests at -25, a seller that does not ask at 200.

#include <array>
#include <cstdint>

#include "game/rules/records.h"  // kPlayers

inline constexpr int32_t kLadderTop = 175;
inline constexpr int32_t kBuyerRest = -25;
inline constexpr int32_t kSellerRest = 200;

struct BidRecord {
    uint8_t seller;  // 1: sells (in a lot auction: the seller, who takes no part)
    int32_t position;
    int32_t press_counter;  // frames in a row the record has moved
};

struct Auction {
    int32_t kind;        // goods kind 11..14 of a goods auction
    int32_t base_price;  // goods: market price at the opening, +1 at each creep; lots: the price base
    int32_t top_price;   // goods: base price + 35
    int32_t buyer_bar;
    int32_t seller_bar;   // goods only; a lot auction keeps its price base in base_price
    int32_t best_buyer;   // player, -1 none
    int32_t best_seller;  // player, -1 none (lot auction: the town)
    int32_t second_buyer;
    int32_t second_seller;
    int32_t trade_flag;  // 1 when the bars met in the last settlement
    int32_t countdown;   // set by the scene every frame
    std::array<BidRecord, kPlayers> bids;
};

extern Auction g_auction;

// Opens the goods auction of kind 11..14 at today's market price; any other kind does nothing.
// Every player starts as a buyer that does not bid.
void OpenGoodsAuction(int kind);
// Opens the auction of a lot worth `value` offered by `seller` (-1 the town): the price base is three
// quarters of the value, and the seller's own record takes no part.
void OpenLotAuction(int32_t value, int seller);

// The market supply of the kind under auction.
int32_t AuctionMarketStock();
BidRecord& BidOf(int player);

// Finds the best seller and buyer and places the bars after a frame of presses. Where the bars meet
// both move to their mean and the trade flag is set.
void SettleGoodsBars();
// The lot auction's version: only buyers; `advance` raises the price base by one first.
void SettleLotBars(bool advance);
// Nobody sells while buyers sit at the top: the base price rises and every bidding buyer steps down.
void PriceCreep();

int ActiveSellers();
int ActiveBuyers();
