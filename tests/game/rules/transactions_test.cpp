/*
 * Runs a table of transaction verbs against one fixed setup and compares a snapshot of everything
 * a transaction may change. For each case the state is rebuilt, an optional prepare step adjusts
 * it, and Observe records the expected snapshot. The verb then runs, and the case's changes
 * function edits the expectation, so a refused verb must leave the snapshot exactly as it was.
 * Every case also checks that a pinky held afterwards is marked taken in the catalogue and that no
 * error was reported. A second test checks the per-player stocks recorded when an auction opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>

#include "game/rules/game_state.h"
#include "game/rules/lots.h"
#include "game/rules/pinky_catalogue.h"
#include "game/rules/random.h"
#include "game/rules/transactions.h"
#include "rules_test_support.h"

namespace {

// -1 stands for the market as either side of TradeGoodsUnit.
constexpr int kMarket = -1;
// -1 stands for the town as the seller in SellLot.
constexpr int kTown = -1;
// This is the only lot Observe records, so a change to any other lot would go unseen.
constexpr int kShopLot = 7;  // column 7, row 0

// Everything a transaction may change.
struct Holdings {
    std::array<int32_t, kPlayers> money;
    std::array<std::array<int32_t, kKinds>, kPlayers> stock;
    std::array<int32_t, kKinds> supply;
    int32_t lot_owner;
    int32_t lot_value;
    int32_t lot_building;
    int32_t lot_pinky;
    int32_t pool;
    int32_t pending_action;
    // This is true when the held record's body is not -1, the mark ClearHeldPinky leaves when
    // nothing is held.
    bool holds_pinky;
    int32_t held_pinky;
    long taken_pinkies;
    // The defaulted equality compares field by field, so one differing field fails EXPECT_EQ and
    // PrintTo shows both snapshots.
    bool operator==(const Holdings&) const = default;
};

// Failures print the holdings side by side, not as bytes.
void PrintTo(const Holdings& h, std::ostream* out) {
    // gtest finds this PrintTo through argument-dependent lookup, since it shares Holdings's
    // namespace. When nothing is held it prints -1, so the id left behind by ClearHeldPinky
    // doesn't clutter the output.
    for (size_t p = 0; p < kPlayers; ++p) {
        *out << "player " << p << ": money " << h.money[p] << " stock";
        for (int32_t units : h.stock[p]) *out << ' ' << units;
        *out << "; ";
    }
    *out << "supply";
    for (int32_t units : h.supply) *out << ' ' << units;
    *out << "; lot owner " << h.lot_owner << " value " << h.lot_value << " building " << h.lot_building
         << " pinky " << h.lot_pinky << "; pool " << h.pool << "; pending " << h.pending_action << "; held "
         << (h.holds_pinky ? h.held_pinky : -1) << "; taken " << h.taken_pinkies;
}

// Takes the snapshot through the const GameView() state, copying each player's money and stock,
// the market supply, lot kShopLot, the pool, the pending action and the held pinky.
Holdings Observe() {
    const GameState& s = GameView();
    Holdings h{};
    for (size_t p = 0; p < kPlayers; ++p) {
        h.money[p] = s.players[p].money;
        h.stock[p] = s.players[p].stock;
    }
    h.supply = s.market.supply;
    const Lot& lot = s.lots[kShopLot];
    h.lot_owner = lot.owner;
    h.lot_value = lot.value;
    h.lot_building = lot.building;
    h.lot_pinky = lot.pinky.id;
    h.pool = s.pinky_pool;
    h.pending_action = s.pending_action;
    h.holds_pinky = s.held_pinky.body != -1;
    // The id is recorded even when nothing is held, because clearing keeps it. A case that changes
    // it without holding a pinky would still fail.
    h.held_pinky = s.held_pinky.id;
    // Counting taken flags across the catalogue catches a hire or swap that changes the held pinky
    // but forgets the catalogue.
    h.taken_pinkies =
        std::count_if(s.pinkies.begin(), s.pinkies.end(), [](const Pinky& p) { return p.taken; });
    return h;
}

// Player 0 is well off with two goods 11, player 1 has 30, player 2 nothing. The market holds five
// goods 11 and no goods 12; a pinky costs 20 and the pool has one left. The town's lot 7 carries a
// building 12 worked by pinky 3, worth 40. Game level 1: no shop for goods 14.
void SetUpFixture() {
    // The catalogue is restored before any taken flag is set, and seed 5 fixes which free pinky
    // BuyPinky draws.
    ResetPinkyCatalogue();
    SeedRandom(5);
    g_game.game_level = 1;
    g_game.players[0].money = 100;
    g_game.players[0].stock = {2, 0, 0, 0};
    g_game.players[1].money = 30;
    g_game.market.supply = {5, 0, 0, 0};
    g_game.market.price[static_cast<size_t>(KindIndex(13))] = 10;
    g_game.pinky_pool = 1;
    Lot& lot = g_game.lots[kShopLot];
    // Owner 5 marks the town, so ClaimLot refuses this lot until a case sets the owner to -1.
    lot.owner = 5;
    lot.value = 40;
    lot.building = 12;
    // The lot's pinky is a copy of built-in record 3, and both the copy and catalogue entry 3 are
    // marked taken, as a working pinky must be.
    lot.pinky = kBuiltInPinkies[3];
    lot.pinky.taken = 1;
    g_game.pinkies[3].taken = 1;
    SetCurrentPlayer(0);
    // This leaves the held body at -1, so every case starts out holding nothing.
    ClearHeldPinky();
}

struct VerbCase {
    const char* name;
    // Runs after SetUpFixture and before the expected snapshot is taken, so its changes are not
    // counted against the verb.
    void (*prepare)();  // changes the fixture for this case, or null
    // Returns whether the verb was done. Verbs with no result are wrapped as "call, true" so they
    // fit the same slot.
    bool (*verb)();
    bool done;
    void (*changes)(Holdings&);  // what the verb changes, or null for nothing
};

// Starts with building 11 and pinky 9 carried. Pinky 9 is marked taken both in the catalogue and
// on the held copy, as any held pinky must be.
void CarryBuilding11WithPinky9() {
    SetPendingAction(11);
    g_game.pinkies[9].taken = 1;
    Pinky carried = kBuiltInPinkies[9];
    carried.taken = 1;
    SetHeldPinky(carried);
}

// With every catalogue entry taken, BuyPinky has no free pinky to hand out, even though the pool
// and player 0's money would allow a hire.
void TakeEveryPinky() {
    for (Pinky& p : g_game.pinkies) p.taken = 1;
}

// Stock and supply slots 0, 1 and 2 hold goods 11, 12 and 13, as the spot outcomes show. Player
// 1's 30 is what decides the refusals at 31, the 25 building and the 20 pinky, and player 2 has no
// money at all.
const VerbCase kCases[] = {
    {"player sells to player", nullptr, [] { return TradeGoodsUnit(11, 0, 30, 1, 30); }, true,
     [](Holdings& h) {
         // Both prices are 30, so 30 moves from player 1 to player 0 as the unit moves the other
         // way.
         h.stock[0][0] -= 1, h.money[0] += 30;
         h.stock[1][0] += 1, h.money[1] -= 30;
     }},
    {"each side at its own price", nullptr, [] { return TradeGoodsUnit(11, 0, 24, 1, 30); }, true,
     [](Holdings& h) {
         // The seller's and the buyer's prices apply separately: player 0 gains 24 while player 1
         // pays 30.
         h.stock[0][0] -= 1, h.money[0] += 24;
         h.stock[1][0] += 1, h.money[1] -= 30;
     }},
    {"buyer short of money", nullptr, [] { return TradeGoodsUnit(11, 0, 31, 1, 31); }, false, nullptr},
    {"seller without the unit", nullptr, [] { return TradeGoodsUnit(12, 0, 5, 1, 5); }, false, nullptr},
    {"player sells to market", nullptr, [] { return TradeGoodsUnit(11, 0, 7, kMarket, 7); }, true,
     [](Holdings& h) { h.stock[0][0] -= 1, h.money[0] += 7, h.supply[0] += 1; }},
    {"nothing to sell to market", nullptr, [] { return TradeGoodsUnit(12, 1, 7, kMarket, 7); }, false,
     nullptr},
    {"market sells to player", nullptr, [] { return TradeGoodsUnit(11, kMarket, 30, 1, 30); }, true,
     [](Holdings& h) { h.supply[0] -= 1, h.stock[1][0] += 1, h.money[1] -= 30; }},
    {"market out of the kind", nullptr, [] { return TradeGoodsUnit(12, kMarket, 5, 0, 5); }, false, nullptr},
    {"market buyer without money", nullptr, [] { return TradeGoodsUnit(11, kMarket, 1, 2, 1); }, false,
     nullptr},
    {"market on both sides", nullptr, [] { return TradeGoodsUnit(11, kMarket, 1, kMarket, 1); }, false,
     nullptr},
    {"not a goods kind", nullptr, [] { return TradeGoodsUnit(15, 0, 1, 1, 1); }, false, nullptr},

    {"vacant lot claimed", [] { g_game.lots[kShopLot].owner = -1; }, [] { return ClaimLot(kShopLot, 2); },
     true, [](Holdings& h) { h.lot_owner = 2; }},
    {"owned lot not claimed", nullptr, [] { return ClaimLot(kShopLot, 2); }, false, nullptr},
    {"no lot 45 to claim", nullptr, [] { return ClaimLot(kLots, 2); }, false, nullptr},

    {"town sells a lot", nullptr, [] { return SellLot(kShopLot, 1, kTown, 30); }, true,
     [](Holdings& h) { h.money[1] -= 30, h.lot_owner = 1, h.lot_value = 30; }},
    {"player sells a lot", nullptr, [] { return SellLot(kShopLot, 1, 0, 25); }, true,
     [](Holdings& h) { h.money[1] -= 25, h.money[0] += 25, h.lot_owner = 1, h.lot_value = 25; }},
    {"lot buyer short of money", nullptr, [] { return SellLot(kShopLot, 1, 0, 31); }, false, nullptr},
    {"lot without a buyer", nullptr, [] { return SellLot(kShopLot, -1, 0, 0); }, false, nullptr},

    {"building bought", nullptr, [] { return BuyBuilding(1, 11); }, true,
     [](Holdings& h) { h.money[1] -= 25; }},
    {"building too dear", nullptr, [] { return BuyBuilding(1, 12); }, false, nullptr},
    {"goods 14 shop shut below level 2", nullptr, [] { return BuyBuilding(0, 14); }, false, nullptr},
    {"goods 14 shop open at level 2", [] { g_game.game_level = 2; }, [] { return BuyBuilding(0, 14); }, true,
     [](Holdings& h) { h.money[0] -= 100; }},
    {"no shop for kind 15", nullptr, [] { return BuyBuilding(0, 15); }, false, nullptr},

    {"pinky hired", nullptr, [] { return BuyPinky(0); }, true,
     [](Holdings& h) {
         // The hired pinky is drawn at random, so its id is read back from HeldPinky. This works
         // because changes runs after the verb.
         h.money[0] -= 20, h.pool -= 1, h.taken_pinkies += 1;
         h.holds_pinky = true, h.held_pinky = HeldPinky().id;  // a random free one, checked below
     }},
    {"pinky too dear", nullptr, [] { return BuyPinky(2); }, false, nullptr},
    {"pool empty", [] { g_game.pinky_pool = 0; }, [] { return BuyPinky(0); }, false, nullptr},
    {"every pinky taken", TakeEveryPinky, [] { return BuyPinky(0); }, false, nullptr},

    {"spot fee", nullptr, [] { return PaySpotFee(2), true; }, true, [](Holdings& h) { h.money[2] -= 12; }},
    {"outcome 0 gives nothing", nullptr, [] { return GiveSpotOutcome(1, 0), true; }, true, nullptr},
    {"outcome 1: money 5", nullptr, [] { return GiveSpotOutcome(1, 1), true; }, true,
     [](Holdings& h) { h.money[1] += 5; }},
    {"outcome 2: goods 11 × 3", nullptr, [] { return GiveSpotOutcome(1, 2), true; }, true,
     [](Holdings& h) { h.stock[1][0] += 3; }},
    {"outcome 3 gives nothing", nullptr, [] { return GiveSpotOutcome(1, 3), true; }, true, nullptr},
    {"outcome 4: goods 12", nullptr, [] { return GiveSpotOutcome(1, 4), true; }, true,
     [](Holdings& h) { h.stock[1][1] += 1; }},
    {"outcome 5: goods 12 × 3", nullptr, [] { return GiveSpotOutcome(1, 5), true; }, true,
     [](Holdings& h) { h.stock[1][1] += 3; }},
    {"outcome 6: goods 11", nullptr, [] { return GiveSpotOutcome(1, 6), true; }, true,
     [](Holdings& h) { h.stock[1][0] += 1; }},
    {"outcome 7: goods 11 × 3", nullptr, [] { return GiveSpotOutcome(1, 7), true; }, true,
     [](Holdings& h) { h.stock[1][0] += 3; }},
    {"outcome 8: goods 13", nullptr, [] { return GiveSpotOutcome(1, 8), true; }, true,
     [](Holdings& h) { h.stock[1][2] += 1; }},
    {"outcome 9: goods 13 × 3", nullptr, [] { return GiveSpotOutcome(1, 9), true; }, true,
     [](Holdings& h) { h.stock[1][2] += 3; }},
    {"no outcome 10", nullptr, [] { return GiveSpotOutcome(1, 10), true; }, true, nullptr},
    {"no outcome -1", nullptr, [] { return GiveSpotOutcome(1, -1), true; }, true, nullptr},

    {"carried building and pinky swap with the lot's", CarryBuilding11WithPinky9,
     [] { return SwapCarriedWithLot(kShopLot); }, true,
     [](Holdings& h) {
         // The carried building 11 and pinky 9 go onto lot 7, and the lot's building 12 and pinky
         // 3 become the carried ones.
         h.lot_building = 11, h.lot_pinky = 9;
         h.pending_action = 12, h.holds_pinky = true, h.held_pinky = 3;
     }},
    {"building picked up from the lot", nullptr, [] { return SwapCarriedWithLot(kShopLot); }, true,
     [](Holdings& h) {
         // With nothing carried, lot 7 is left with building 0 and pinky id 0, and its building 12
         // and pinky 3 are now carried.
         h.lot_building = 0, h.lot_pinky = 0, h.pending_action = 12, h.holds_pinky = true, h.held_pinky = 3;
     }},
    {"nothing carried onto a bare lot", [] { g_game.lots[kShopLot].building = 0; },
     [] { return SwapCarriedWithLot(kShopLot); }, false, nullptr},
};

class Transactions : public RulesStateTest {};

TEST_F(Transactions, EachVerbChangesExactlyWhatItShouldOrNothing) {
    for (const VerbCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty state, so nothing one verb changes can leak into the
        // next.
        g_game = GameState{};
        SetUpFixture();
        if (c.prepare != nullptr) c.prepare();
        Holdings expected = Observe();
        EXPECT_EQ(c.verb(), c.done);
        if (c.changes != nullptr) c.changes(expected);
        EXPECT_EQ(Observe(), expected);
        const Pinky held = HeldPinky();
        // Whatever is held after the verb, whether hired, swapped or left over, must be marked
        // taken in the catalogue.
        if (held.body != -1) {
            EXPECT_EQ(GameView().pinkies[static_cast<size_t>(held.id)].taken, 1);
        }
        EXPECT_TRUE(ShownMessages().empty());
    }
}

TEST_F(Transactions, AuctionOpeningRecordsEveryStockOfTheKind) {
    // Player p holds {p, 10 + p, 0, 7}. Goods 12 sit in the second slot, so the record reads 10 to
    // 13.
    for (int p = 0; p < kPlayers; ++p) g_game.players[static_cast<size_t>(p)].stock = {p, 10 + p, 0, 7};
    RecordAuctionStartStocks(12);
    EXPECT_EQ(GameView().auction_start_stock, (std::array<int32_t, kPlayers>{10, 11, 12, 13}));
    // Kind 14 reads the fourth slot, which is 7. Kind 10 is no goods kind and reads 0.
    EXPECT_EQ(GoodsStock(3, 14), 7);
    EXPECT_EQ(GoodsStock(3, 10), 0);
}

}  // namespace
