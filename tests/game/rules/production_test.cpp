// The round's production on small hand-made states: growth odds and growth steps with the pinky's
// training, consumption up to the demand, spoilage and the delivery of grown goods.
#include "game/rules/production.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/rules/board.h"
#include "game/rules/lots.h"
#include "game/rules/random.h"
#include "rules_test_support.h"

namespace {

// Each test starts with every lot vacant, already established and holding the empty lot pinky, so
// only the lots a test builds take part.
class ProductionTest : public RulesStateTest {
  protected:
    void SetUp() override {
        RulesStateTest::SetUp();
        for (int i = 0; i < kLots; ++i) {
            Lot& lot = LotRecord(i);
            lot.owner = -1;
            lot.established = 1;  // no random output draws
            lot.pinky = kEmptyLotPinky;
        }
    }
    // An owned lot with a building and a pinky of the given skill in that building's kind.
    static Lot& Built(int column, int row, int owner, int building, int yield, int skill) {
        Lot& lot = LotRecord(LotNumber(column, row));
        lot.owner = owner;
        lot.building = building;
        lot.yield = {yield, yield, yield, yield};
        // Only a building that is a kind gets a skill; building 0 leaves the pinky's skills as
        // they were.
        if (IsKind(building)) lot.pinky.skills[static_cast<size_t>(KindIndex(building))].skill = skill;
        return lot;
    }
};

TEST_F(ProductionTest, GrowthLimitByKindOutputSkillNeighboursAndShortage) {
    // Each case builds lot (4, 2) for player 1 with yield 3. stock12 and demand12 set player 1's
    // stock and demand of the second kind, which drive the shortage cases.
    struct Case {
        const char* what;
        int building, steps, modifier, skill, neighbours, stock12;
        double demand12;
        int64_t limit;
    };
    const Case cases[] = {
        {"below its output, skill 1", 11, 0, 0, 1, 0, 0, 0.0, 150},
        {"output reached", 11, 3, 0, 1, 0, 0, 0.0, 600},
        {"a town boost lifts the output", 11, 3, 1, 1, 0, 0, 0.0, 150},
        {"two neighbours of the same owner", 12, 0, 0, 1, 2, 0, 0.0, 90},
        {"no building, no skill", 0, 0, 0, 0, 0, 0, 0.0, 250},
        {"kind 14 with skill 3 stops at its floor", 14, 0, 0, 3, 0, 0, 0.0, 150},
        {"kind 11 with skill 3 stops at its floor", 11, 0, 0, 3, 0, 0, 0.0, 30},
        {"short of goods 12: ratio 0.8 counts as 0.8", 11, 0, 0, 1, 0, 1, 1.5, 187},
        {"short of goods 12: ratio 6/7 divides", 11, 0, 0, 1, 0, 5, 6.0, 175},
        {"short of goods 12 by far: ordinary kinds at most / 0.8", 11, 0, 0, 1, 0, 0, 9.0, 187},
        {"short of goods 12 by far: goods 13 at most / 0.5", 13, 0, 0, 1, 0, 0, 3.0, 400},
        {"enough goods 12", 11, 0, 0, 1, 0, 4, 4.0, 150},
    };
    for (const Case& c : cases) {
        // SetUp runs again for each case, so neighbours owned in an earlier case cannot change
        // this case's limit.
        SetUp();
        Lot& lot = Built(4, 2, 1, c.building, 3, c.skill);
        lot.growth_steps = c.steps;
        lot.yield_modifier = c.modifier;
        // These are the four lots beside (4, 2), left, right, above and below; the first
        // c.neighbours of them go to the same owner.
        const int neighbours[][2] = {{3, 2}, {5, 2}, {4, 1}, {4, 3}};
        for (int n = 0; n < c.neighbours; ++n)
            LotRecord(LotNumber(neighbours[n][0], neighbours[n][1])).owner = 1;
        PlayerRecord(1).stock[1] = c.stock12;
        PlayerRecord(1).demand[1] = c.demand12;
        EXPECT_EQ(GrowthLimit(4, 2, 3), c.limit) << c.what;
    }
}

TEST_F(ProductionTest, GrowthTestsOwnedLotsInColumnOrderAndTrainsThePinky) {
    // Draws from seed 1: 41, 18467, 6334, 26500, 19169.
    Lot& grows = Built(0, 0, 0, 11, 3, 3);      // limit 30: 41 % 30 = 11 grows
    Lot& no_output = Built(0, 1, 1, 12, 0, 3);  // draws 6334 after the training draw, never grows
    Lot& full = Built(1, 0, 0, 11, 9, 3);       // 26500 % 30 = 10 would grow, but 8 steps is the most
    full.growth_steps = 8;
    Built(2, 0, -1, 11, 3, 3);  // vacant: no draw
    // Seed 1 gives the known sequence from the random tests, so each draw below can be traced.
    SeedRandom(1);
    EXPECT_TRUE(TestLotsForGrowth());
    EXPECT_EQ(grows.growth_steps, 1);
    EXPECT_EQ(grows.pinky.skills[0].experience, 3) << "18467 % 3 = 2: experience + 3";
    EXPECT_EQ(grows.pinky.skills[0].skill, 3);
    EXPECT_EQ(no_output.growth_steps, 0);
    EXPECT_EQ(full.growth_steps, 8);
    // Only the lot that grew made a training draw. Column order gives grows 41 and then 18467,
    // no_output 6334, and full 26500.
    EXPECT_EQ(Random(), 19169) << "one draw per owned lot, one more for the training";
}

TEST_F(ProductionTest, NothingGrowsWhenEveryRollMisses) {
    Lot& lot = Built(0, 0, 2, 11, 3, 0);  // limit 250: 41 misses
    SeedRandom(1);
    EXPECT_FALSE(TestLotsForGrowth());
    EXPECT_EQ(lot.growth_steps, 0);
    // No growth means no training draw, so experience stays zero.
    EXPECT_EQ(lot.pinky.skills[0].experience, 0);
}

TEST_F(ProductionTest, ConsumptionTakesUpToTheDemandRoundedUp) {
    struct Case {
        int kind, stock;
        double demand;
        int taken;
    };
    // Kind 11 with 5 in stock and demand 2.5 gives up 3, which is 2.5 rounded up. Kind 12 is held
    // to its stock of 1. Empty stock or zero demand gives nothing, and kind 13 is never consumed
    // here.
    const Case cases[] = {
        {11, 5, 2.5, 3}, {12, 1, 3.0, 1}, {11, 0, 2.0, 0}, {11, 4, 0.0, 0}, {13, 4, 2.0, 0}};
    for (const Case& c : cases) {
        PlayerRecord(2).stock = {c.stock, c.stock, c.stock, c.stock};
        double remaining = c.demand;
        int taken = 0;
        while (ConsumeGoodsUnit(2, c.kind, remaining)) ++taken;
        EXPECT_EQ(taken, c.taken) << c.kind << " " << c.stock << " " << c.demand;
        EXPECT_EQ(PlayerRecord(2).stock[static_cast<size_t>(KindIndex(c.kind))], c.stock - c.taken);
    }
    double remaining = 2.0;
    // Player 4 is past the last of the kPlayers players. The call fails without showing a message.
    EXPECT_FALSE(ConsumeGoodsUnit(4, 11, remaining));
    EXPECT_TRUE(ShownMessages().empty()) << "no player 4 is reached";
}

TEST_F(ProductionTest, SpoilageOddsGrowWithTheStock) {
    PlayerRecord(0).stock = {20, 20, 0, 20};
    SeedRandom(1);
    EXPECT_TRUE(SpoilGoodsUnit(0, 11)) << "41 % 200 < 60";
    EXPECT_FALSE(SpoilGoodsUnit(0, 11)) << "18467 % 200 = 67 is not below 57";
    EXPECT_TRUE(SpoilGoodsUnit(0, 12)) << "6334 % 150 = 34 < 60";
    EXPECT_FALSE(SpoilGoodsUnit(0, 14));
    // Each successful spoil removes one unit of its kind, so kinds 11 and 12 drop from 20 to 19
    // while kind 14 keeps 20.
    EXPECT_EQ(PlayerRecord(0).stock[0], 19);
    EXPECT_EQ(PlayerRecord(0).stock[1], 19);
    EXPECT_EQ(PlayerRecord(0).stock[3], 20);
    EXPECT_EQ(Random(), 26500) << "goods 13 and 14 draw nothing";
    PlayerRecord(1).stock[0] = 0;
    // With nothing in stock, no unit can spoil whatever the draws are.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(SpoilGoodsUnit(1, 11));
}

TEST_F(ProductionTest, EachPassDeliversOneUnitPerGrownLotOfTheKind) {
    Built(0, 0, 0, 11, 3, 0).growth_steps = 2;
    Built(5, 0, 1, 11, 3, 0).growth_steps = 1;
    Built(7, 0, 2, 12, 3, 0).growth_steps = 3;
    Built(0, 1, -1, 11, 3, 0).growth_steps = 2;  // vacant lots deliver to nobody
    // Lots with 2 and 1 steps give 2, 1 and then 0 units over three passes, so each delivery uses
    // up one step of its lot.
    EXPECT_EQ(DeliverHarvestPass(11), 2);
    EXPECT_EQ(DeliverHarvestPass(11), 1);
    EXPECT_EQ(DeliverHarvestPass(11), 0);
    EXPECT_EQ(PlayerRecord(0).stock[0], 2);
    EXPECT_EQ(PlayerRecord(1).stock[0], 1);
    EXPECT_EQ(PlayerRecord(2).stock[1], 0);
    // Lots of another kind and vacant lots keep their steps.
    EXPECT_EQ(LotRecord(LotNumber(7, 0)).growth_steps, 3);
    EXPECT_EQ(LotRecord(LotNumber(0, 1)).growth_steps, 2);
}

}  // namespace
