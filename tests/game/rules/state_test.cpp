/*
 * Checks the small state helpers of the rules against the global game state, which the shared
 * fixture resets before every test: a restart from a seed, the fixed-size lot-sale queue, the held
 * pinky record, the round limit, player colour tints, the pinky price and pool, confirmations and
 * the rank tables. Each test writes fields of g_game directly, calls one helper, then reads g_game
 * or the helper's result back, so no test depends on another running first.
 */
#include <gtest/gtest.h>

#include "game/rules/lot_sales.h"
#include "game/rules/random.h"
#include "rules_test_support.h"

namespace {

using GameStateTest = RulesStateTest;

// Every field is set to a value a restart could change, so the checks below tell what the restart
// resets from what it keeps.
TEST_F(GameStateTest, RestartSetsUpComputerPlayersFromTheSeed) {
    for (Player& p : g_game.players) {
        p.human = 1;
        p.luck = 20;
        p.money = 900;
    }
    g_game.event_animation = 1;
    g_game.confirmed = {1, 1, 1, 1};

    RestartGameState(1);

    // Colours are the first four draws from seed 1 (41, 18467, 6334, 26500) modulo 4.
    const int colours[] = {1, 3, 2, 0};
    for (int i = 0; i < 4; ++i) {
        const Player& p = g_game.players[static_cast<size_t>(i)];
        EXPECT_EQ(p.human, 0);
        EXPECT_EQ(p.character, i + 1);
        EXPECT_EQ(p.colour, colours[i]);
        // Luck was set to 20, so reading 0 shows the restart clears it.
        EXPECT_EQ(p.luck, 0);
        EXPECT_EQ(p.money, 900) << "money belongs to the new-game set-up";
    }
    EXPECT_EQ(g_game.event_animation, 0);
    EXPECT_EQ(g_game.confirmed, (std::array<int32_t, 4>{}));
    EXPECT_EQ(Random(), 19169) << "the restart draws exactly four numbers";
}

// An append takes the first slot whose lot is -1, so emptying slot 0 sends the next append there
// rather than after slot 1.
TEST_F(GameStateTest, LotSaleQueueKeepsOrderAndDropsAppendsWhenFull) {
    ClearLotSales();
    EXPECT_TRUE(AppendLotSale(10, 2));
    EXPECT_TRUE(AppendLotSale(30, -1));
    // A popped gap in the middle is reused before the tail.
    g_game.lot_sales[0].lot = -1;
    EXPECT_TRUE(AppendLotSale(11, 3));
    EXPECT_EQ(g_game.lot_sales[0].lot, 11);
    EXPECT_EQ(g_game.lot_sales[1].lot, 30);

    // Slots 0 and 1 are in use, so kLotSaleEntries - 2 more appends fill every slot, and the next
    // append is refused with the last slot unchanged.
    for (int i = 2; i < kLotSaleEntries; ++i) EXPECT_TRUE(AppendLotSale(100 + i, 0));
    EXPECT_FALSE(AppendLotSale(44, 1));
    EXPECT_EQ(g_game.lot_sales.back().lot, 100 + kLotSaleEntries - 1);

    // A pop returns slot 0 and shifts the rest down by one. Here (30, -1) moves to slot 0, the
    // last entry moves to slot 14, and slot 15 becomes the empty pair (-1, -1).
    const LotSale first = PopLotSale();
    EXPECT_EQ(first.lot, 11);
    EXPECT_EQ(first.seller, 3);
    EXPECT_EQ(g_game.lot_sales[0].lot, 30);
    EXPECT_EQ(g_game.lot_sales[0].seller, -1);
    EXPECT_EQ(g_game.lot_sales[14].lot, 100 + kLotSaleEntries - 1);
    EXPECT_EQ(g_game.lot_sales[15].lot, -1);
    EXPECT_EQ(g_game.lot_sales[15].seller, -1);

    // Popping more times than there are entries is harmless: an empty queue yields (-1, -1).
    for (int i = 0; i < kLotSaleEntries; ++i) PopLotSale();
    const LotSale none = PopLotSale();
    EXPECT_EQ(none.lot, -1);
    EXPECT_EQ(none.seller, -1);
}

TEST_F(GameStateTest, ClearHeldPinkyKeepsWhatReturnsTheRecord) {
    Pinky p{};
    p.id = 45;
    p.body = 3;
    p.face = 1;
    p.name = {32, 66, 32, 66, -1};
    p.skills[1] = {3, 7};
    SetHeldPinky(p);
    // Body and face become -1 to mark that nothing is held. The id, name and skills stay, and
    // taken is set, so the record can still be put back from the held copy.
    EXPECT_EQ(ClearHeldPinky(), -1);
    const Pinky held = HeldPinky();
    EXPECT_EQ(held.body, -1);
    EXPECT_EQ(held.face, -1);
    EXPECT_EQ(held.taken, 1);
    EXPECT_EQ(held.id, 45);
    EXPECT_EQ(held.name, p.name);
    EXPECT_EQ(held.skills[1].skill, 3);
    EXPECT_EQ(held.skills[1].experience, 7);
}

// Levels 0 and 1 give 5 rounds, while -1, 2 and 3 all give 11.
TEST_F(GameStateTest, RoundLimitByGameLevel) {
    const std::pair<int, int> cases[] = {{-1, 11}, {0, 5}, {1, 5}, {2, 11}, {3, 11}};
    for (auto [level, limit] : cases) {
        g_game.game_level = level;
        EXPECT_EQ(RoundLimit(), limit) << "level " << level;
    }
}

TEST_F(GameStateTest, PlayerColours) {
    const ColourTint expected[] = {{0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {0, 1, 0}};
    for (int colour = 0; colour < 4; ++colour) {
        g_game.players[2].colour = colour;
        ColourTint t{};
        ASSERT_TRUE(PlayerColourTint(2, t));
        EXPECT_EQ(t.red, expected[colour].red);
        EXPECT_EQ(t.green, expected[colour].green);
        EXPECT_EQ(t.blue, expected[colour].blue);
    }
    // An out-of-range colour returns false and leaves the caller's tint as it was. The tint starts
    // at values that no colour produces, so any write would show.
    g_game.players[2].colour = -1;
    ColourTint t{0.5, 0.25, 0.75};
    EXPECT_FALSE(PlayerColourTint(2, t));
    EXPECT_EQ(t.red, 0.5);
    EXPECT_EQ(t.green, 0.25);
    EXPECT_EQ(t.blue, 0.75);
}

TEST_F(GameStateTest, PinkyPriceAndPool) {
    g_game.market.price = {15, 10, 50, 100};
    // The pinky price is the fourth market price. AdjustPinkyPool adds its argument and returns
    // the new pool: 12, then 11, then 16.
    EXPECT_EQ(PinkyPrice(), 100);
    g_game.pinky_pool = 12;
    EXPECT_EQ(AdjustPinkyPool(0), 12);
    EXPECT_EQ(AdjustPinkyPool(-1), 11);
    EXPECT_EQ(AdjustPinkyPool(5), 16);
}

TEST_F(GameStateTest, ConfirmedAndRanks) {
    SetConfirmed(2, 1);
    EXPECT_EQ(Confirmed(2), 1);
    EXPECT_EQ(Confirmed(1), 0);
    ClearConfirmed();
    EXPECT_EQ(Confirmed(2), 0);
    // The two tables are inverse permutations: player 2 holds rank 0 and player 3 holds rank 2.
    g_game.rank_to_player = {2, 0, 3, 1};
    g_game.player_to_rank = {1, 3, 0, 2};
    EXPECT_EQ(PlayerAtRank(0), 2);
    EXPECT_EQ(RankOf(3), 2);
}

}  // namespace
