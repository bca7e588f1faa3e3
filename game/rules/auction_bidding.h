#pragma once
// How a computer player works the raise and lower buttons on the price ladder. Each controller thinks
// only every so often (its character's reaction time) and repeats its last decision in between.

#include "game/rules/auction.h"
#include "game/rules/character_controllers.h"

struct BidButtons {
    int32_t raise;
    int32_t lower;
};

// A seller holding `stock` of the kind (goods auction). Presses nothing in the last round.
BidButtons SellerBid(CharacterController& controller, int32_t stock, const BidRecord& record);
// A buyer holding `stock` of the kind (goods auction). Presses nothing in the last round.
BidButtons BuyerBid(CharacterController& controller, int32_t stock, const BidRecord& record);
// A bidder for a lot whose price base is `base`; the seller's own record never moves.
BidButtons LotBid(CharacterController& controller, int32_t base, const BidRecord& record);
