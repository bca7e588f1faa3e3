/*
 * Checks the round's random events on small states: personal lucky and unlucky events, the split
 * of the event roll into disaster and town event, burn-outs, falling objects and lot releases.
 * Most tests loop over many seeds. Some count which outcomes occur. Others replay a seed to see
 * the first draw an event would make, and only then run the event from that same seed. Results
 * come back as an EventReport, whose message, effect, animation and marked lots are checked
 * together with what the event left in g_game.
 */
#include "game/rules/random_events.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/rules/game_state.h"
#include "game/rules/lot_sales.h"
#include "game/rules/lots.h"
#include "game/rules/random.h"
#include "rules_test_support.h"

namespace {

// Every test starts with all lots vacant, each player's rank equal to their number, and an empty
// lot sale queue.
class RandomEvents : public RulesStateTest {
  protected:
    void SetUp() override {
        RulesStateTest::SetUp();
        for (Lot& lot : g_game.lots) lot.owner = -1;
        for (int p = 0; p < kPlayers; ++p) {
            g_game.rank_to_player[static_cast<size_t>(p)] = p;
            g_game.player_to_rank[static_cast<size_t>(p)] = p;
        }
        ClearLotSales();
    }
};

// The tests treat these messages as unlucky personal events; any other message counts as lucky.
bool IsUnluckyMessage(int m) {
    return m == 87 || m == 94 || m == 95 || m == 96 || m == 186 || m == 187;
}

TEST_F(RandomEvents, PersonalEventsFollowRoundAndMoney) {
    struct Case {
        int rounds;
        int money;
        bool unlucky_possible;
        bool any_possible;
    };
    // Round 0 gives no event at all. In round 1 a player with 500 gets only lucky events, while
    // one with 501 can also get unlucky ones, so 500 is the boundary.
    for (const Case c : {Case{0, 5000, false, false}, Case{1, 500, false, true}, Case{1, 501, true, true}}) {
        int unlucky = 0;
        int lucky = 0;
        for (uint32_t seed = 1; seed <= 400; ++seed) {
            SeedRandom(seed);
            g_game.rounds_played = c.rounds;
            PlayerRecord(2) = Player{};
            PlayerRecord(2).money = c.money;
            // A leftover page value that the first-round case must see cleared to -1.
            g_game.pending_message_page = 7;
            const uint32_t before = RandomState();
            const EventReport r = RollPersonalEvent(2);
            if (c.rounds == 0) {
                EXPECT_EQ(RandomState(), before) << "no draws in the first round";
                EXPECT_EQ(g_game.pending_message_page, -1);
            }
            // A negative message means no event was drawn for this seed.
            if (r.message < 0) continue;
            if (IsUnluckyMessage(r.message)) {
                ++unlucky;
                // Unlucky events report effect 15 and lucky ones report effect 14.
                EXPECT_EQ(r.effect, 15);
            } else {
                ++lucky;
                EXPECT_EQ(r.effect, 14);
            }
        }
        EXPECT_EQ(unlucky > 0, c.unlucky_possible) << c.rounds << " " << c.money;
        EXPECT_EQ(lucky > 0, c.any_possible) << c.rounds << " " << c.money;
    }
}

TEST_F(RandomEvents, UnluckyDrawsFollowTheCharacter) {
    // Over many seeds character 0 loses 50 (messages 95/96), others 100 with their own page.
    for (int character : {0, 3}) {
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            SeedRandom(seed);
            Player& p = PlayerRecord(1);
            p = Player{};
            p.character = character;
            p.money = 1000;
            // With stock of 7 and 5, message 94 can be traced: the stock drops to 3 and 2.
            p.stock = {7, 5, 0, 0};
            const EventReport r = UnluckyEvent(1);
            switch (r.message) {
                case 95:
                case 96:
                    EXPECT_EQ(character, 0);
                    EXPECT_EQ(p.money, 950);
                    EXPECT_EQ(g_game.pending_message_page, -1);
                    break;
                case 87:
                    EXPECT_EQ(p.money, 900);
                    // The page depends on the character; for character 3 it is 11 * 3 + 38 = 71.
                    EXPECT_EQ(g_game.pending_message_page, 11 * character + 38);
                    break;
                case 94:
                    EXPECT_EQ(p.stock[0], 3);
                    EXPECT_EQ(p.stock[1], 2);
                    break;
                default:
                    EXPECT_EQ(r.message, -1) << "player 1 owns no lot: the yield loss finds nothing";
                    EXPECT_EQ(p.money, 1000);
            }
        }
    }
}

TEST_F(RandomEvents, YieldLossHitsOnlyTheOwnersFarmsOrEndsEmpty) {
    // The owner's farm is a hatchery (goods 13) or a mine (goods 14); each is reported by its own message.
    struct Farm {
        int32_t building;
        int32_t message;
        size_t yield;  // the index of the goods' yield
    };
    // Lot 10 is player 1's farm. Lot 11 gets the other farm kind for player 2, since 27 - 13 = 14
    // and 27 - 14 = 13.
    for (const Farm farm : {Farm{13, 187, 2}, Farm{14, 186, 3}}) {
        SCOPED_TRACE(farm.building);
        LotRecord(10).owner = 1;
        LotRecord(10).building = farm.building;
        LotRecord(11).owner = 2;  // someone else's farm is never hit
        LotRecord(11).building = 27 - farm.building;
        LotRecord(11).yield = {1, 2, 3, 4};
        int hits = 0;
        int empty = 0;
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            SeedRandom(seed);
            // Replays the seed's first draw and keeps only seeds where it is 4 modulo 8, the case
            // the test takes for the yield loss; the event then runs from the same seed.
            const int u = Random() % 8;
            if (u != 4) continue;
            // The yields are refilled before each run, because a hit sets one to 0.
            LotRecord(10).yield = {1, 2, 3, 4};
            SeedRandom(seed);
            const EventReport r = UnluckyEvent(1);
            if (r.message == farm.message) {
                ++hits;
                EXPECT_EQ(LotRecord(10).yield[farm.yield], 0);
                EXPECT_TRUE(r.marked[10]);
            } else {
                ++empty;
                EXPECT_EQ(r.message, -1);
                // Yields were set to index + 1, so a miss leaves, for example, yield[2] at 3.
                EXPECT_EQ(LotRecord(10).yield[farm.yield], static_cast<int32_t>(farm.yield) + 1);
            }
            // Player 2's farm keeps its yields whether or not player 1's lot was hit.
            EXPECT_EQ(LotRecord(11).yield, (std::array<int32_t, 4>{1, 2, 3, 4}));
        }
        // Both outcomes must occur across the seeds, so the loss is neither certain nor
        // impossible.
        EXPECT_GT(hits, 0);
        EXPECT_GT(empty, 0);
    }
}

TEST_F(RandomEvents, LotGiftWithoutVacantLotBecomesMoney) {
    int gifts = 0;
    for (bool vacant : {true, false}) {
        for (uint32_t seed = 1; seed <= 2000; ++seed) {
            SeedRandom(seed);
            // Only seeds whose first draw is 22 modulo 25 are kept; the test treats these as the
            // lot gift and replays them through LuckyEvent.
            if (Random() % 25 != 22) continue;
            // Player 3 owns every lot, which leaves lot 30 as the only vacant lot when vacant is
            // true.
            for (Lot& lot : g_game.lots) lot.owner = 3;
            if (vacant) LotRecord(30).owner = -1;
            PlayerRecord(0) = Player{};
            PlayerRecord(0).character = 2;
            SeedRandom(seed);
            const EventReport r = LuckyEvent(0);
            ++gifts;
            if (vacant) {
                EXPECT_EQ(r.message, 92);
                EXPECT_EQ(LotOwner(30), 0);
                EXPECT_TRUE(r.marked[30]);
            } else {
                EXPECT_EQ(r.message, 83);
                // With no vacant lot, the gift is paid as 200 money, starting from the 0 of a
                // fresh Player.
                EXPECT_EQ(PlayerRecord(0).money, 200);
                // For character 2 the page is 11 * 2 + 37 = 59.
                EXPECT_EQ(g_game.pending_message_page, 11 * 2 + 37);
            }
        }
    }
    // Both passes use the same seeds, so the count is even, and a count above 1 means each pass
    // checked at least one gift.
    EXPECT_GT(gifts, 1);
}

TEST_F(RandomEvents, EventRollSplitsDisasterAndTownEvent) {
    // Every roll gives at most one of the two; at levels 0 and 1 the falling object does nothing.
    for (int level : {0, 1, 2}) {
        int disasters = 0;
        int town_events = 0;
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            // A fresh state for each seed. Every lot is owned, has a kind building and holds 4
            // growth steps, so the events have lots to act on.
            g_game = GameState{};
            g_game.game_level = level;
            g_game.rounds_played = 8;
            for (int n = 0; n < kLots; ++n) {
                LotRecord(n).owner = n % 4;
                LotRecord(n).building = 11 + n % 4;
                LotRecord(n).growth_steps = 4;
            }
            SeedRandom(seed);
            // StartEventPhase runs before DrawEventRoll. The roll then lies in 0 to 99 and is read
            // by both DisasterRoll and TownEventRoll.
            StartEventPhase();
            DrawEventRoll();
            const int roll = g_game.event_roll;
            ASSERT_TRUE(roll >= 0 && roll < 100);
            const EventReport d = DisasterRoll();
            const EventReport t = TownEventRoll();
            if (d.message >= 0) ++disasters;
            if (t.message >= 0) ++town_events;
            // A disaster needs a roll of 70 or more and a town event one of 45 or less, so one
            // roll can never give both.
            if (roll < 70) {
                EXPECT_EQ(d.message, -1);
            }
            if (roll > 45) {
                EXPECT_EQ(t.message, -1);
            }
            // A falling object only lands at level 2, and the lot it picks shows a fourth yield of
            // 4.
            if (d.animation == EventAnimation::kFallingObject) {
                EXPECT_EQ(level, 2);
                EXPECT_EQ(LotRecord(d.animation_lot).yield[3], 4);
            }
            // A typhoon sets the yield modifier of every lot in its row to -4.
            if (d.animation == EventAnimation::kTyphoon) {
                for (int c = 0; c < kLotColumns; ++c)
                    EXPECT_EQ(LotRecord(d.typhoon_row * kLotColumns + c).yield_modifier, -4);
            }
            // Message 107 is a town event that only appears at level 2.
            if (t.message == 107) {
                EXPECT_EQ(level, 2);
            }
        }
        EXPECT_GT(disasters, 0) << level;
        EXPECT_GT(town_events, 0) << level;
    }
}

TEST_F(RandomEvents, BurnOutHitsQualifyingLotsAndFlamesTakeSteps) {
    struct Setup {
        int lot, owner, steps;
    };
    // Lot 6 is too young to burn, lot 7 is the town's.
    for (const Setup s : {Setup{5, 1, 3}, Setup{6, 1, 1}, Setup{7, 5, 5}}) {
        LotRecord(s.lot).owner = s.owner;
        LotRecord(s.lot).building = 11;
        LotRecord(s.lot).growth_steps = s.steps;
    }
    PlayerRecord(1).luck = 0;
    int burns = 0;
    // The loop stops at the first seed whose first draw is 3 modulo 6, which the test takes as a
    // burn-out.
    for (uint32_t seed = 1; seed <= 300 && burns == 0; ++seed) {
        SeedRandom(seed);
        // A roll of 10 lies within the town event range of 45 or less.
        g_game.event_roll = 10;
        if (Random() % 6 != 3) continue;
        SeedRandom(seed);
        const EventReport r = TownEventRoll();
        ++burns;
        EXPECT_EQ(r.message, 109);
        EXPECT_EQ(r.animation, EventAnimation::kBurnOut);
        // Only lot 5 is marked: lot 6 has a single step, and lot 7 belongs to owner 5.
        EXPECT_TRUE(r.marked[5]);
        EXPECT_FALSE(r.marked[6]);
        EXPECT_FALSE(r.marked[7]);
    }
    ASSERT_EQ(burns, 1);
    // Four calls take lot 5 from 3 steps to 0, so the extra call leaves it at zero rather than
    // below.
    for (int i = 0; i < 4; ++i) BurnOutGrowthStep(5);
    EXPECT_EQ(LotRecord(5).growth_steps, 0);
}

TEST_F(RandomEvents, FallingObjectLeavesACrater) {
    LotRecord(12).building = 12;
    LotRecord(12).pinky.body = 4;
    LandFallingObject(12);
    EXPECT_EQ(LotBuilding(12), kCrater);
    EXPECT_EQ(LotRecord(12).pinky.body, -1);
    // The crater also sets the lot's fourth kind_experience entry to 1.
    EXPECT_EQ(LotRecord(12).kind_experience[3], 1);
}

TEST_F(RandomEvents, ReleaseLotByLevelAndRound) {
    struct Case {
        int level;
        int rounds;
        bool may_release;
    };
    // Level 0 never releases a lot in round 0, level 1 can in round 0, and level 2 can in round 11
    // but not in round 12.
    for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{2, 11, true}, Case{2, 12, false}}) {
        int released = 0;
        for (uint32_t seed = 1; seed <= 400; ++seed) {
            // The queue is cleared for each seed, so PopLotSale sees only this release.
            ClearLotSales();
            g_game.game_level = c.level;
            g_game.rounds_played = c.rounds;
            SeedRandom(seed);
            if (ReleaseLot()) {
                ++released;
                const LotSale sale = PopLotSale();
                // A release is queued with seller -1, and its lot stays vacant.
                EXPECT_EQ(sale.seller, -1);
                EXPECT_EQ(LotOwner(sale.lot), -1);
            }
        }
        EXPECT_EQ(released > 0, c.may_release) << c.level << " " << c.rounds;
    }
    // No vacant lot: nothing is queued.
    for (Lot& lot : g_game.lots) lot.owner = 2;
    g_game.game_level = 1;
    g_game.rounds_played = 0;
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        SeedRandom(seed);
        EXPECT_FALSE(ReleaseLot());
    }
}

}  // namespace
