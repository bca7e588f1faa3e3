#pragma once
// Money, goods, lots and pinkies changing hands in play: trades at the auctions, purchases in the
// street, the event spot's fee and gifts, and what a player carries trading places with a lot.
// Each verb checks that the exchange can happen before it changes anything.

#include <cstdint>

// A player's stock of goods kind 11..14; 0 for any other kind.
int32_t GoodsStock(int player, int kind);

// Every player's stock of the kind as the goods auction opens.
void RecordAuctionStartStocks(int kind);

// One unit of goods `kind` passes from seller to buyer; a side below 0 is the market. Each player side
// has its own price: the seller gets `seller_price`, the buyer pays `buyer_price`, and whatever lies
// between them stays with the market. It goes only when the seller (a player) has a unit, the buyer
// (a player) has the money and, when the market sells, the market has a unit. Refused when both sides
// are the market or the kind is not 11..14.
bool TradeGoodsUnit(int kind, int seller, int32_t seller_price, int buyer, int32_t buyer_price);

// A vacant lot of the map becomes the player's, as the players claim their first lots. Refused for a
// lot outside the map or one that has an owner.
bool ClaimLot(int lot, int player);

// The lot passes to the buyer at `price`, which becomes its value; building and pinky go with it. A
// seller 0..3 is paid, the town (-1) is not. Refused when there is no buyer or the buyer cannot pay.
bool SellLot(int lot, int buyer, int seller, int32_t price);

// A building of kind 11..14 bought at its shop: the player pays its price. The shop of goods 14 opens
// only at game level 2. Refused when the shop is shut or the player cannot pay.
bool BuyBuilding(int player, int kind);

// A pinky hired at the office: the player pays the hiring price and the pool gives one. Refused, with
// nothing drawn, when the player cannot pay or the pool is empty; refused when no pinky is free.
bool BuyPinky(int player);

// The event spot: the fee for a try, and what outcome 0..9 gives (most give nothing).
void PaySpotFee(int player);
void GiveSpotOutcome(int player, int outcome);

// The current player's carried building and pinky trade places with what stands on the lot. Nothing
// happens (false) when the lot has no building and no building is carried.
bool SwapCarriedWithLot(int lot);
