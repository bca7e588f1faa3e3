/*
 * Checks the market and money rules: the price formula, recomputed prices with random shortage
 * surcharges, each player's demand, worth, ranking, turn income, the price ratio per goods phase,
 * and fixed building prices and demand weights. Pure functions use plain TEST; the rest runs in
 * the RulesStateTest fixture and changes g_game directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "game/rules/economy.h"
#include "game/rules/game_state.h"
#include "game/rules/random.h"
#include "rules_test_support.h"

namespace {

using Economy = RulesStateTest;

// Only owner, building and value are overwritten; yields and other fields stay as they were.
void SetLot(int lot, int owner, int building, int value = 0) {
    Lot& l = g_game.lots[static_cast<size_t>(lot)];
    l.owner = owner;
    l.building = building;
    l.value = value;
}

TEST(PriceFor, FollowsTheSquareOfTheGapDownToHalfTheBase) {
    struct Case {
        int supply, base_supply, base_price, sensitivity, expected;
    };
    // From the cases: the squared gap times the sensitivity times a thousandth of the base price
    // is added when supply is short and subtracted when it is over, truncated, and the result
    // never falls below half the base.
    const Case cases[] = {
        {16, 16, 15, 5, 15},                  // at the base
        {6, 16, 15, 5, 22},                   // short by 10: +7.5, truncated
        {30, 16, 15, 5, 7},                   // 14 too many: 15 - 14 = 1, raised to the floor of 7
        {17, 16, 15, 5, 15},                  // 1 too many: -0.075 truncates to nothing
        {0, 12, 50, 0, 50},                   // sensitivity 0 keeps the base price whatever the supply
        {500, 12, 50, 0, 50},                 //
        {0, 12, 10, 50, 82},                  // level 2, goods 12 run out: 144 x 50 x 0.001 x 10 = 72
        {INT_MIN, INT_MAX, 15, 35, INT_MAX},  // absurd figures from a damaged save: no overflow
        {INT_MAX, INT_MIN, 15, 35, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PriceFor(c.supply, c.base_supply, c.base_price, c.sensitivity), c.expected)
            << c.supply << " against " << c.base_supply << " at " << c.base_price << " sensitivity "
            << c.sensitivity;
    }
}

TEST_F(Economy, PricesWithoutShortage) {
    Market& m = g_game.market;
    // Supply 6 of goods 11 gives the 22 worked out above; goods 12 sits at its base supply and
    // goods 13 has sensitivity 0, so both keep their base prices.
    m.parameters = {{{16, 15, 5}, {16, 10, 7}, {12, 50, 0}, {0, 100, 0}}};  // level 0
    m.supply = {6, 16, 5, 0};
    // Shortage flags start at 1 so the test sees RecomputePrices clear them.
    m.shortage = {1, 1, 1};
    SeedRandom(9);
    RecomputePrices();
    EXPECT_EQ(m.price, (std::array<int32_t, kKinds>{22, 10, 50, 100}));
    EXPECT_EQ(m.shortage, (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(PinkyPrice(), 100);
}

TEST_F(Economy, ShortagesAddASurchargeOfLessThanThePrice) {
    Market& m = g_game.market;
    // With every sensitivity 0 the price is the base, so anything above it is the surcharge.
    m.parameters = {{{16, 15, 0}, {16, 10, 0}, {12, 50, 0}, {0, 100, 0}}};
    m.supply = {0, 0, 0, 0};
    int surcharged = 0;
    // 200 seeds times three goods give 600 chances for a shortage.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SeedRandom(seed);
        RecomputePrices();
        for (size_t k = 0; k < 3; ++k) {
            const int base = m.parameters[k].base_price;
            EXPECT_TRUE(m.shortage[k] ? m.price[k] >= base && m.price[k] < 2 * base : m.price[k] == base);
            surcharged += m.shortage[k];
        }
    }
    // A spread of 17 or 13 against "more than 5": most rounds run short.
    EXPECT_GT(surcharged, 300);
}

TEST_F(Economy, ADamagedMarketCannotDivideByZero) {
    Market& m = g_game.market;
    // Shortfall + 1 = 0 for goods 11 and 13; a price of 0 with a shortage flag.
    m.parameters = {{{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
    m.supply = {2, -100, 1, 0};
    // Many seeds, so no random draw raises a shortage for goods 11 or 13 or moves the price of
    // goods 12.
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        SeedRandom(seed);
        RecomputePrices();
        EXPECT_EQ(m.shortage[0], 0);
        EXPECT_EQ(m.shortage[2], 0);
        EXPECT_EQ(m.price[1], 0);
    }
}

TEST_F(Economy, DemandComesFromTheCharacterAndTheOwnedLots) {
    for (int p = 0; p < kPlayers; ++p) PlayerRecord(p).character = p;  // 0 and 2 eat more
    for (Lot& l : g_game.lots) l.owner = -1;
    const std::array<std::pair<int, int>, 4> kind14 = {{{0, 14}, {1, 14}, {2, 14}, {3, 14}}};
    for (auto [lot, building] : kind14) {
        g_game.lots[static_cast<size_t>(lot)].owner = 1;
        g_game.lots[static_cast<size_t>(lot)].building = building;
    }
    SetLot(10, 2, 11);
    SetLot(11, 2, kCrater);
    SetLot(12, 2, 0);
    SetLot(22, 5, 13);  // the town's lot counts for nobody
    SetLot(30, 9, 13);  // nor does an owner only a damaged save can hold
    SetLot(45, 3, 13);  // nor the spare record
    RecomputeDemand();
    // Player 2's second figure is DemandWeight(11) = 1.25 from its kind 11 lot alone, the crater
    // and empty lot adding nothing; player 1's 16 comes from its four kind 14 lots.
    const std::array<std::array<double, 2>, kPlayers> expected = {
        {{3.5, 0.0}, {4.5, 16.0}, {5.0, 1.25}, {2.5, 0.0}}};
    for (int p = 0; p < kPlayers; ++p) {
        EXPECT_DOUBLE_EQ(PlayerRecord(p).demand[0], expected[static_cast<size_t>(p)][0]) << p;
        EXPECT_DOUBLE_EQ(PlayerRecord(p).demand[1], expected[static_cast<size_t>(p)][1]) << p;
    }
}

TEST_F(Economy, WorthIsMoneyGoodsAndLand) {
    g_game.market.price = {15, 10, 50, 100};
    for (Lot& l : g_game.lots) l.owner = -1;
    Player& p = PlayerRecord(2);
    p.money = 300;
    p.stock = {4, 4, 1, 2};
    SetLot(3, 2, 0, 60);
    SetLot(40, 2, 0, 55);
    SetLot(41, 1, 0, 70);
    SetLot(45, 2, 0, 999);  // the spare record is no lot
    // Goods are stock times price, 4 × 15 + 4 × 10 + 1 × 50 + 2 × 100 = 350; land sums the values
    // of lots 3 and 40, 60 + 55.
    EXPECT_EQ(GoodsValue(2), 60 + 40 + 50 + 200);
    EXPECT_EQ(LandValue(2), 115);
    EXPECT_EQ(Worth(2), 300 + 350 + 115);
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(Economy, RankingTiesGoToTheLowerPlayerAndDebtsRankLast) {
    for (Lot& l : g_game.lots) l.owner = -1;
    struct Case {
        std::array<int32_t, kPlayers> money;
        std::array<int32_t, kPlayers> rank_to_player;
    };
    // In the second case players 1 and 2 tie at 300, so 1 ranks first, then 2, then 3 with 200 and
    // 0 with 100.
    const Case cases[] = {
        {{100, 100, 100, 100}, {0, 1, 2, 3}},
        {{100, 300, 300, 200}, {1, 2, 3, 0}},
        {{0, 0, 50, 0}, {2, 0, 1, 3}},
        // Worth below 0: still ranked, after everyone worth more; equal debts, lower player first.
        {{-20, 10, -5, -20}, {1, 2, 0, 3}},
        {{-1, -1, -1, -1}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        for (int p = 0; p < kPlayers; ++p) PlayerRecord(p).money = c.money[static_cast<size_t>(p)];
        ComputeRanking();
        EXPECT_EQ(g_game.rank_to_player, c.rank_to_player);
        // PlayerAtRank and RankOf are inverse at every rank.
        for (int rank = 0; rank < kPlayers; ++rank) EXPECT_EQ(RankOf(PlayerAtRank(rank)), rank);
    }
}

TEST_F(Economy, TurnIncomeIsFiftyToFiftyNinePlusAThirdOfTheBonus) {
    SetCurrentPlayer(3);
    for (int bonus : {0, 30, 200}) {
        g_game.income_bonus = bonus;
        const int money = PlayerRecord(3).money;
        // Seeding 42 twice lets the test read the draw PayTurnIncome then makes; with bonus 200
        // the third adds 66 (0.333 × 200 = 66.6, truncated).
        SeedRandom(42);
        const int draw = Random();
        SeedRandom(42);
        const int income = PayTurnIncome();
        EXPECT_EQ(income, 50 + draw % 10 + static_cast<int>(0.333 * bonus)) << bonus;
        EXPECT_EQ(PlayerRecord(3).money, money + income);
    }
    // Only the current player is paid; the others' money still sums to zero.
    EXPECT_EQ(PlayerRecord(0).money + PlayerRecord(1).money + PlayerRecord(2).money, 0);
}

TEST_F(Economy, PriceRatioNamesTheKindsByGoodsPhase) {
    // Phases map to kinds: 1 to 13 (25 of 50, 50%), 2 to 14, 3 to 11 (30 of 15, 200%) and 4 to 12
    // (10 of 10, 100%); phases 0 and 5 name none.
    g_game.market.price = {30, 10, 25, 150};
    g_game.market.parameters = {{{0, 15, 0}, {0, 10, 0}, {0, 50, 0}, {0, 0, 0}}};
    EXPECT_EQ(PriceRatio(1)->price, 25);
    EXPECT_EQ(PriceRatio(1)->percent, 50);
    EXPECT_EQ(PriceRatio(3)->percent, 200);
    EXPECT_EQ(PriceRatio(4)->percent, 100);
    EXPECT_EQ(PriceRatio(2)->price, 150);
    EXPECT_EQ(PriceRatio(2)->percent, 100) << "a base price of 0 reads as the base";
    EXPECT_FALSE(PriceRatio(0).has_value());
    EXPECT_FALSE(PriceRatio(5).has_value());
}

TEST(FixedPrices, BuildingsAndDemandWeights) {
    // Kinds 11 to 13 cost 150 together, kind 14 alone 100, and no building costs nothing.
    EXPECT_EQ(BuildingPrice(11) + BuildingPrice(12) + BuildingPrice(13) + BuildingPrice(14), 250);
    EXPECT_EQ(BuildingPrice(14), 100);
    EXPECT_EQ(BuildingPrice(0), 0);
    EXPECT_DOUBLE_EQ(DemandWeight(11), 1.25);
    EXPECT_DOUBLE_EQ(DemandWeight(13), 2.5);
    EXPECT_DOUBLE_EQ(DemandWeight(kCrater), 0.0);
}

}  // namespace
