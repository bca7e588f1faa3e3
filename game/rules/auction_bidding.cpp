/*
 * Computer bidding on the price ladder. Each entry point sets up the controller's per-character
 * memory on its first call of an auction, decides anew only when the reaction counter runs out,
 * and repeats the remembered buttons in between. Decisions weigh the own price against the market
 * limit, a countdown-dependent limit, the gap between the bars and the second-best offer, and a
 * few late rules then override the result.
 */
#include "game/rules/auction_bidding.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/rules/game_state.h"
#include "game/rules/random.h"

namespace {

// ReadyToDecide reloads the counter from here and wears it down by Random() % 4 per call, so
// character 2 waits at least 10 calls between decisions.
constexpr std::array<int32_t, kCharacters> kReactionTime = {45, 40, 30, 50, 25};

// What a controller remembers between two decisions in one auction.
struct BidMemory {
    int32_t reaction;
    BidButtons last;
    int32_t floating_limit;
};
std::array<BidMemory, kCharacters> g_memory;

BidMemory& MemoryOf(const CharacterController& controller) {
    return g_memory[static_cast<size_t>(std::clamp(controller.character, 0, kCharacters - 1))];
}

// The first bid of an auction starts the controller afresh; its first decision comes at once.
void StartBidding(CharacterController& controller) {
    if (controller.activity == ControllerActivity::kBidding) return;
    controller.activity = ControllerActivity::kBidding;
    BidMemory& memory = MemoryOf(controller);
    memory.reaction = -1;
    memory.last = {0, 0};
    memory.floating_limit = controller.market_limit;
}

// False while the controller is still reacting: it repeats `last`. True when it decides anew.
bool ReadyToDecide(const CharacterController& controller, BidMemory& memory) {
    memory.reaction -= Random() % 4;
    if (memory.reaction > 0) return false;
    memory.reaction =
        kReactionTime[static_cast<size_t>(std::clamp(controller.character, 0, kCharacters - 1))];
    return true;
}

// With `chance` in 1000 a fresh price between the limit and twice it, otherwise the last one drawn.
int32_t Redraw(BidMemory& memory, int32_t base, int chance) {
    // The fresh price lies in base..2*base, and a negative base yields base itself. Example: with
    // base 40 and chance 21, about 21 decisions in 1000 replace the held price with one in 40..80.
    if (Random() % 1000 < chance) memory.floating_limit = base + Random() % (std::max(base, 0) + 1);
    return memory.floating_limit;
}

// The price the character is willing to go to at this point of the countdown.
int32_t LimitValue(const CharacterController& controller, BidMemory& memory) {
    const int32_t t = g_auction.countdown;
    const int32_t base = controller.market_limit;
    // A result of 0 means the character is unwilling at that point. Example for character 0:
    // countdown 250 gives 0, countdown 120 the floating price, countdown 60 the market limit.
    switch (controller.character) {
        case 0:
            if (t > 200) return 0;
            return t < 75 ? base : Redraw(memory, base, 21);
        case 1:
            return t < 150 ? base : Redraw(memory, base, 51);
        case 2:
            return t < 100 ? base : Redraw(memory, base, 76);
        case 3:
            return t <= 150 ? base : 0;
        default:
            return t < 150 ? base : Redraw(memory, base, 11);
    }
}

bool LastRound() {
    return g_game.rounds_played >= RoundLimit();
}

// Division truncates toward zero: position 17 adds 3, and the buyer rest -25 subtracts 5.
int32_t OwnPrice(int32_t base, const BidRecord& record) {
    return base + record.position / 5;
}

// Each bar is divided separately, so with both bars at rest (200 and -25) the spread is 40 - (-5)
// = 45.
int32_t Spread() {
    return g_auction.seller_bar / 5 - g_auction.buyer_bar / 5;
}

BidButtons Raise(bool when) {
    return {when ? 1 : 0, 0};
}
BidButtons Lower(bool when) {
    return {0, when ? 1 : 0};
}

BidButtons DecideSelling(const CharacterController& controller, BidMemory& memory, int32_t stock,
                         const BidRecord& record) {
    const int32_t price = OwnPrice(g_auction.base_price, record);
    const int32_t limit = controller.market_limit;
    const int32_t t = g_auction.countdown;
    BidButtons buttons{0, 0};
    if (g_auction.best_seller != controller.player) {
        buttons = price < limit ? Raise(true) : Lower(true);
    } else if (ActiveBuyers() == 0) {
        buttons = stock <= controller.market_amount || price < limit ? Raise(true) : Lower(true);
    } else {
        const int32_t spread = Spread();
        const int32_t l1 = LimitValue(controller, memory);
        // A wide spread is one above t / 50 + 5, which is 11 at countdown 300. Then, 3 times in
        // 10, the front seller lowers with a chance of 5 * spread in 200 while above l1: 1 in 2 at
        // spread 20.
        if (spread > t / 50 + 5 && Random() % 10 < 3) {
            buttons = Lower(price > l1 && Random() % 200 < 5 * spread);
        } else if (std::abs(g_auction.second_seller - price) > 5 && t > 50 && Random() % 10 < 3) {
            buttons = Raise(price < limit);
        } else {
            buttons = Lower(price >= l1);
        }
    }
    // Applied last, so a seller whose stock is at most market_amount always raises, whatever was
    // decided above.
    if (stock <= controller.market_amount) buttons = Raise(true);
    return buttons;
}

BidButtons DecideBuying(const CharacterController& controller, BidMemory& memory, int32_t stock,
                        const BidRecord& record) {
    const int32_t price = OwnPrice(g_auction.base_price, record);
    const int32_t limit = controller.market_limit;
    const int32_t t = g_auction.countdown;
    // Goods remain while the market has stock or any seller is active; without them an outbid
    // buyer only ever lowers, and only when above its limit.
    const bool goods_left = AuctionMarketStock() > 0 || ActiveSellers() > 0;
    BidButtons buttons{0, 0};
    if (g_auction.best_buyer != controller.player) {
        if (stock < controller.market_amount && goods_left)
            buttons = Raise(true);
        else
            buttons = Lower(limit < price);
    } else if (ActiveSellers() == 0) {
        buttons = stock >= controller.market_amount || !goods_left ? Lower(true) : Raise(true);
    } else {
        const int32_t spread = Spread();
        const int32_t l1 = LimitValue(controller, memory);
        // Mirror of the seller. The front buyer mostly climbs toward l1 when close to the second
        // buyer or late (t <= 50), and otherwise retreats once above its limit. On a wide spread,
        // 3 times in 10, it jumps up with a chance of 5 * spread in 200.
        if (spread <= t / 50 + 5 || Random() % 10 > 2) {
            if (std::abs(g_auction.second_buyer - price) <= 10 || t <= 50 || Random() % 10 > 2)
                buttons = Raise(l1 >= price);
            else
                buttons = Lower(limit < price);
        } else {
            buttons = Raise(price < l1 && Random() % 200 < 5 * spread);
        }
    }
    const Player& player = PlayerRecord(controller.player);
    const int phase = TurnPosition();
    // Phase rules force a raise. Example: at turn position 4 with demand[1] of 30, a stock of 19
    // is under 20, so the buyer raises.
    if ((phase == 3 && player.demand[0] * 0.5 > stock) ||
        (phase == 4 && stock < player.demand[1] * 2.0 / 3.0))
        buttons = Raise(true);
    // Applied last, so a buyer holding market_amount or more lowers even when a phase rule asked
    // it to raise.
    if (stock >= controller.market_amount) buttons = Lower(true);
    return buttons;
}

BidButtons DecideLot(const CharacterController& controller, BidMemory& memory, int32_t base,
                     const BidRecord& record) {
    const int32_t price = OwnPrice(base, record);
    const int32_t limit = controller.market_limit;
    const int32_t l1 = LimitValue(controller, memory);
    if (g_auction.best_buyer != controller.player) {
        if (g_auction.countdown < 150 && limit < price) return Lower(true);
        return Raise(price < l1);
    }
    // A leader more than 5 + 0..9 ahead of second_buyer lowers when over its limit, or when it
    // bids alone more than 10 above base.
    if (std::abs(price - g_auction.second_buyer) > 5 + Random() % 10)
        return Lower(limit < price || (ActiveBuyers() == 1 && base + 10 < price));
    return Raise(price < l1);
}

}  // namespace

BidButtons SellerBid(CharacterController& controller, int32_t stock, const BidRecord& record) {
    // In the last round nothing is pressed and no memory is set up.
    if (LastRound()) return {0, 0};
    StartBidding(controller);
    BidMemory& memory = MemoryOf(controller);
    if (ReadyToDecide(controller, memory)) memory.last = DecideSelling(controller, memory, stock, record);
    return memory.last;
}

BidButtons BuyerBid(CharacterController& controller, int32_t stock, const BidRecord& record) {
    if (LastRound()) return {0, 0};
    StartBidding(controller);
    BidMemory& memory = MemoryOf(controller);
    if (ReadyToDecide(controller, memory)) memory.last = DecideBuying(controller, memory, stock, record);
    return memory.last;
}

BidButtons LotBid(CharacterController& controller, int32_t base, const BidRecord& record) {
    if (controller.activity != ControllerActivity::kBidding) {
        const int32_t money = std::max(PlayerRecord(controller.player).money, 0);
        // Set once per auction, before StartBidding copies it into the floating price. Example:
        // money 1200 and base 80 give 1200 / 500 = 2, so the limit is 0, 50 or 100, plus 100.
        int32_t limit = static_cast<int32_t>((Random() % (money / 500 + 1)) * 50 + base * 1.25);
        if (PlayerRecord(controller.player).money - controller.claim_target < 500) limit = 0;
        controller.market_limit = limit;
        StartBidding(controller);
    }
    // The seller still gets its setup but never presses; lot bidding has no last-round check.
    if (record.seller != 0) return {0, 0};
    BidMemory& memory = MemoryOf(controller);
    if (ReadyToDecide(controller, memory)) memory.last = DecideLot(controller, memory, base, record);
    return memory.last;
}
