/*
 * Checks the rules that start a game. NewGameSetUp must bring a state left by earlier play back to
 * a fresh board, fresh players and free pinkies. GameLevelSetUp must set the market supply, the
 * fixed prices, the pinky pool range and each character's head start for levels 0 to 2. Both tests
 * work on the shared g_game and seed the random generator first, so the draws made during set-up
 * repeat from run to run.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/rules/game_state.h"
#include "game/rules/lot_sales.h"
#include "game/rules/new_game.h"
#include "game/rules/random.h"
#include "rules_test_support.h"

namespace {

using NewGame = RulesStateTest;

// A game played for a while: owned lots, buildings, pinkies out, queues and counters.
void PlayForAWhile() {
    // Each field set here is one the first test checks for its reset value afterwards.
    for (Lot& l : g_game.lots) {
        l.owner = 2;
        l.building = 13;
        l.established = 1;
        l.pinky.body = 1;
        l.kind_experience = {1, 1, 1, 1};
        l.yield_modifier = 2;
        l.growth_steps = 5;
    }
    for (Player& p : g_game.players) {
        p.money = 7;
        p.stock = {1, 2, 3, 4};
    }
    // Marking one catalogue pinky taken lets the test see that the reset frees it again.
    g_game.pinkies[9].taken = 1;
    g_game.rounds_played = 4;
    g_game.reserved_word = 3;
    g_game.current_player = 2;
    g_game.turn_position = 3;
    // Queues one lot sale, so the test can check that the queue comes back empty, shown by its
    // first entry's lot being -1.
    AppendLotSale(5, 1);
}

TEST_F(NewGame, StartsFromACleanBoard) {
    PlayForAWhile();
    // Characters 1 to 4 go on players 0 to 3; the demand check below relies on player 1 having
    // character 2.
    for (int p = 0; p < kPlayers; ++p) PlayerRecord(p).character = p + 1;
    SeedRandom(99);
    NewGameSetUp();
    for (int lot = 0; lot < kLots; ++lot) {
        const Lot& l = g_game.lots[static_cast<size_t>(lot)];
        // After set-up only lot 22 is owned, by owner 5, and every other lot is vacant.
        EXPECT_EQ(l.owner, lot == 22 ? 5 : -1) << lot;
        EXPECT_TRUE(l.building == 0 && l.established == 0 && l.growth_steps == 0 && l.yield_modifier == 0)
            << lot;
        EXPECT_EQ(l.pinky.body, -1) << lot;
        EXPECT_EQ(l.kind_experience, (std::array<uint8_t, kKinds>{})) << lot;
    }
    for (const Player& p : g_game.players) {
        EXPECT_EQ(p.money, 1000);
        EXPECT_EQ(p.stock, (std::array<int32_t, kKinds>{4, 4, 0, 0}));
        // Demand is recomputed from the new state, in which nobody owns a lot, so the second
        // kind's demand is zero even though every lot was owned before.
        EXPECT_DOUBLE_EQ(p.demand[1], 0.0) << "demand recomputed: nobody owns a lot";
    }
    EXPECT_DOUBLE_EQ(PlayerRecord(1).demand[0], 3.5);  // character 2
    // The ranking is reset to the identity order, so rank r holds player r.
    EXPECT_EQ(g_game.rank_to_player, (std::array<int32_t, kPlayers>{0, 1, 2, 3}));
    EXPECT_EQ(g_game.pinkies[9].taken, 0) << "every pinky is free again";
    EXPECT_EQ(g_game.rounds_played + g_game.reserved_word + g_game.current_player + g_game.turn_position, 0);
    EXPECT_EQ(g_game.lot_sales[0].lot, -1);
    EXPECT_EQ(HeldPinky().body, -1);
    EXPECT_EQ(g_game.lots[22].terrain, 0) << "the town was generated";
}

TEST_F(NewGame, LevelSetUpFixesTheMarketAndTheHeadStarts) {
    // Each case gives the expected supply per kind, the prices that do not depend on the draw, and
    // the inclusive range the pinky pool must fall in.
    struct Case {
        int level;
        std::array<int32_t, kKinds> supply;
        std::array<int32_t, kKinds> price_if_fixed;  // 0: depends on the draw
        int min_pool, max_pool;
    };
    // Level 0 fixes the pool at exactly 99 and fixes all four prices. Levels 1 and 2 draw the pool
    // in 12 to 19, and level 2 leaves the fourth price to the draw.
    const Case cases[] = {
        {0, {16, 16, 12, 0}, {15, 10, 50, 100}, 99, 99},
        {1, {12, 12, 12, 0}, {15, 10, 50, 100}, 12, 19},
        {2, {12, 12, 8, 8}, {15, 10, 50, 0}, 12, 19},
    };
    for (const Case& c : cases) {
        // A fresh GameState for each case, so one level's set-up cannot leak into the next.
        g_game = GameState{};
        g_game.game_level = c.level;
        for (int p = 0; p < kPlayers; ++p) {
            PlayerRecord(p).character = p + 1;
            PlayerRecord(p).money = 1000;
            PlayerRecord(p).luck = 5;
        }
        g_game.market.shortage = {1, 1, 1};
        // Every level uses the same seed, so results differ only through the level.
        SeedRandom(4);
        GameLevelSetUp();
        EXPECT_EQ(g_game.market.supply, c.supply) << c.level;
        for (size_t k = 0; k < kKinds; ++k) {
            if (c.price_if_fixed[k] == 0) continue;
            EXPECT_EQ(g_game.market.price[k], c.price_if_fixed[k]) << c.level << " " << k;
        }
        EXPECT_GE(g_game.pinky_pool, c.min_pool);
        EXPECT_LE(g_game.pinky_pool, c.max_pool);
        // Characters 1..4 on players 0..3: character 3 is lucky, 4 unlucky with 150 more.
        EXPECT_EQ(PlayerRecord(2).luck, 20);
        EXPECT_EQ(PlayerRecord(3).luck, -10);
        EXPECT_EQ(PlayerRecord(3).money, 1150);
        // Players 0 and 1 start with luck 5 each, so a sum of zero shows that set-up rewrote their
        // luck rather than leaving it.
        EXPECT_EQ(PlayerRecord(0).luck + PlayerRecord(1).luck, 0);
        // Character 1 gets no money bonus, so money stays at the 1000 set above.
        EXPECT_EQ(PlayerRecord(0).money, 1000);
    }
    // A level outside the table keeps the market parameters and the pool it had.
    g_game.game_level = 7;
    g_game.pinky_pool = 33;
    // A copy of the parameters to compare against after the call.
    const auto parameters = g_game.market.parameters;
    GameLevelSetUp();
    EXPECT_EQ(g_game.pinky_pool, 33);
    EXPECT_EQ(g_game.market.parameters[2].base_price, parameters[2].base_price);
}

}  // namespace
