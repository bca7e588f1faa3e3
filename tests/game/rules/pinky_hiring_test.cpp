#include <gtest/gtest.h>

#include <climits>

#include "game/rules/game_state.h"
#include "game/rules/pinky_catalogue.h"
#include "game/rules/pinky_hiring.h"
#include "game/rules/random.h"
#include "rules_test_support.h"

namespace {

class PinkyHiring : public RulesStateTest {
  protected:
    void SetUp() override {
        RulesStateTest::SetUp();
        ResetPinkyCatalogue();
        g_game.market.price[2] = 50;  // a pinky costs 100
        SetCurrentPlayer(1);
        ClearHeldPinky();
    }
};

TEST_F(PinkyHiring, HireTakesAFreeRecordAndReturnGivesItBack) {
    for (Pinky& p : g_game.pinkies) p.taken = 1;
    g_game.pinkies[40].taken = 0;
    SeedRandom(11);
    ASSERT_TRUE(HirePinky());
    EXPECT_EQ(g_game.pinkies[40].taken, 1);
    EXPECT_EQ(HeldPinky().id, 40);
    EXPECT_EQ(HeldPinky().body, kBuiltInPinkies[40].body);

    SetPendingAction(1);
    g_game.pinky_pool = 3;
    PlayerRecord(1).money = 0;
    EXPECT_TRUE(ReturnHeldPinky(PinkyRefund::kHalfPrice));
    EXPECT_EQ(g_game.pinkies[40].taken, 0);
    EXPECT_EQ(g_game.pinky_pool, 4);
    EXPECT_EQ(PlayerRecord(1).money, 50);
    EXPECT_EQ(PendingAction(), 0);
    EXPECT_EQ(HeldPinky().body, -1);
}

TEST_F(PinkyHiring, HiresNeverTakeTheEmptyRecordNorATakenOne) {
    SeedRandom(77);
    for (int i = 0; i < kEmptyPinkyId; ++i) ASSERT_TRUE(HirePinky()) << i;
    for (int id = 0; id < kEmptyPinkyId; ++id)
        EXPECT_EQ(g_game.pinkies[static_cast<size_t>(id)].taken, 1) << id;
    EXPECT_EQ(g_game.pinkies[kEmptyPinkyId].taken, 0);
    // Nobody left: no pinky, no endless drawing.
    const Pinky held = HeldPinky();
    const uint32_t state = RandomState();
    EXPECT_FALSE(HirePinky());
    EXPECT_EQ(RandomState(), state);
    EXPECT_EQ(HeldPinky().id, held.id);
}

TEST_F(PinkyHiring, ReturningNothingFreesNoRecord) {
    // The pinky last carried went to work on a lot; the cleared held pinky still bears its id.
    g_game.pinkies[5].taken = 1;
    Pinky held = g_game.pinkies[5];
    SetHeldPinky(held);
    ClearHeldPinky();
    SetPendingAction(12);  // a building bought in the street, no pinky
    g_game.pinky_pool = 3;
    EXPECT_FALSE(ReturnHeldPinky(PinkyRefund::kHalfPrice));
    EXPECT_EQ(g_game.pinkies[5].taken, 1);
    EXPECT_EQ(g_game.pinky_pool, 3);
    EXPECT_EQ(PlayerRecord(1).money, 0);
    EXPECT_EQ(PendingAction(), 0);

    // A pinky picked up from a lot of a damaged save, with an id beyond the catalogue.
    held.id = 5000;
    SetHeldPinky(held);
    const auto catalogue = g_game.pinkies;
    EXPECT_FALSE(ReturnHeldPinky(PinkyRefund::kNone));
    EXPECT_EQ(g_game.pinkies[5].taken, catalogue[5].taken);
    EXPECT_EQ(g_game.pinky_pool, 3);
}

TEST_F(PinkyHiring, TheTimerGivesNoRefund) {
    SeedRandom(2);
    ASSERT_TRUE(HirePinky());
    SetPendingAction(1);
    EXPECT_TRUE(ReturnHeldPinky(PinkyRefund::kNone));
    EXPECT_EQ(PlayerRecord(1).money, 0);
}

TEST_F(PinkyHiring, RefillComesOutOfTheMarketsGoods13) {
    struct Case {
        int rounds, pool, supply;
        int expected_pool;  // -1: as many as the supply allows, checked below
    };
    const Case cases[] = {
        {0, 5, 50, 5},         // the first summary: nothing
        {1, 16, 50, 16},       // full
        {1, 20, 50, 20},       // over full
        {1, 5, 1, 5},          // the market holds no more than one
        {2, 10, 50, 16},       // topped up
        {2, 0, 6, -1},         // the supply runs out first
        {2, INT_MIN, 40, -1},  // a damaged save: still ends
    };
    for (const Case& c : cases) {
        g_game.rounds_played = c.rounds;
        g_game.pinky_pool = c.pool;
        SetMarketSupply(13, c.supply);
        SeedRandom(8);
        RefillPinkyPool();
        const int added = g_game.pinky_pool - c.pool;
        const int used = c.supply - MarketSupplyOf(13);
        if (c.expected_pool >= 0) {
            EXPECT_EQ(g_game.pinky_pool, c.expected_pool) << c.pool;
        } else {
            EXPECT_LE(MarketSupplyOf(13), 1) << c.pool;
            EXPECT_GE(MarketSupplyOf(13), 0) << c.pool;
        }
        EXPECT_TRUE(used >= added && used <= 2 * added)
            << "pool " << c.pool << " added " << added << " used " << used;
    }
}

}  // namespace
