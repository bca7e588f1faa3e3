/*
 * Checks the per-lot rules on the nine-column board: building placement and the established flag,
 * output by kind and game level, the random bonus of unestablished lots, growth steps and value,
 * neighbour counts, the event phase, remodelling, pinky training and copying, and how map points
 * and tiles map back to lots. Each test changes lot records directly through LotRecord or g_game.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/rules/board.h"
#include "game/rules/lots.h"
#include "game/rules/random.h"
#include "rules_test_support.h"

namespace {

using LotRules = RulesStateTest;

TEST_F(LotRules, SetLotBuildingTakesTheEstablishedFlagFromTheKindsExperience) {
    // established follows the new kind's experience flag, kinds 11 to 14 reading flags 0 to 3:
    // here 11 reads 0 and 12 reads 1.
    Lot& l = LotRecord(10);
    l.kind_experience = {0, 1, 0, 0};
    l.established = 1;
    SetLotBuilding(10, 11);
    EXPECT_EQ(l.building, 11);
    EXPECT_EQ(l.established, 0);
    SetLotBuilding(10, 12);
    EXPECT_EQ(l.established, 1);
    SetLotBuilding(10, 0);
    EXPECT_EQ(l.building, 0);
    EXPECT_EQ(l.established, 0);
    // Kinds up to 20 are accepted but carry no experience.
    l.established = 1;
    SetLotBuilding(10, 20);
    EXPECT_EQ(l.building, 20);
    EXPECT_EQ(l.established, 0);
}

TEST_F(LotRules, OutputByBuildingKind) {
    Lot& l = LotRecord(LotNumber(2, 3));
    l.yield = {4, 3, 2, 5};
    l.established = 1;
    l.kind_experience = {0, 0, 0, 1};
    struct Case {
        int building;
        int level;
        int expected;
    };
    // On an established lot kinds 11 to 13 yield their own yield entry; kind 14 yields only from
    // level 2 and with its experience flag, and anything outside 11 to 14 yields 0.
    const Case cases[] = {{11, 0, 4}, {12, 0, 3}, {13, 0, 2}, {14, 0, 0}, {14, 1, 0},
                          {14, 2, 5}, {0, 2, 0},  {-1, 2, 0}, {15, 2, 0}};
    for (const Case& c : cases) {
        l.building = c.building;
        g_game.game_level = c.level;
        EXPECT_EQ(LotOutput(2, 3), c.expected) << "building " << c.building << " level " << c.level;
    }
    l.kind_experience = {0, 0, 0, 0};
    l.building = 14;
    EXPECT_EQ(LotOutput(2, 3), 0) << "kind 14 needs its experience flag";
}

TEST_F(LotRules, UnestablishedLotDrawsOnceWhateverItsBuilding) {
    Lot& l = LotRecord(0);
    l.yield = {4, 3, 2, 0};
    for (int building : {0, 11, 13}) {
        l.building = building;
        // Reseeding 5 before and after lets the test know the draw LotOutput made.
        SeedRandom(5);
        const int output = LotOutput(0, 0);
        const int next = Random();
        SeedRandom(5);
        const int bonus = Random() % 2;
        EXPECT_EQ(next, Random()) << "building " << building << ": exactly one draw";
        // Only kind 13 uses the draw, adding draw % 2; kind 11 gives its yield of 4 and an empty
        // lot 0.
        EXPECT_EQ(output, building == 13 ? 2 + bonus : building == 11 ? 4 : 0);
    }
}

TEST_F(LotRules, UnestablishedKindThirteenYieldsYieldOrOneMore) {
    Lot& l = LotRecord(7);
    l.building = 13;
    l.yield[2] = 2;
    std::set<int> seen;
    SeedRandom(1);
    for (int i = 0; i < 50; ++i) seen.insert(LotOutput(7, 0));
    EXPECT_EQ(seen, (std::set<int>{2, 3}));
    l.established = 1;
    SeedRandom(1);
    EXPECT_EQ(LotOutput(7, 0), 2);
    // 41 is the first draw after seed 1, as the training test below notes, so the established lot
    // drew nothing.
    EXPECT_EQ(Random(), 41) << "an established lot draws nothing";
}

TEST_F(LotRules, GrowthStepsStopAtEightButValueKeepsRising) {
    Lot& l = LotRecord(LotNumber(4, 1));
    l.value = 60;
    l.growth_steps = 2;
    // Value goes from 60 to 66 as steps rise from 2 to 3, and from 66 to 82 at the cap of 8, where
    // steps no longer rise.
    AddGrowthStep(4, 1);
    EXPECT_EQ(LotGrowthSteps(4, 1), 3);
    EXPECT_EQ(l.value, 66);
    l.growth_steps = 8;
    AddGrowthStep(4, 1);
    EXPECT_EQ(l.growth_steps, 8);
    EXPECT_EQ(l.value, 82);
}

TEST_F(LotRules, ClearGrowthStepsAlsoResetsTheGoodsPhase) {
    for (Lot& l : g_game.lots) l.growth_steps = 5;
    g_game.turn_position = 3;
    // The turn position, the goods phase, is reset to 0 as well.
    ClearGrowthSteps();
    for (int lot = 0; lot < kLots; ++lot) EXPECT_EQ(g_game.lots[static_cast<size_t>(lot)].growth_steps, 0);
    EXPECT_EQ(TurnPosition(), 0);
}

TEST_F(LotRules, SameOwnerNeighboursAtCornersEdgesAndTownLots) {
    for (Lot& l : g_game.lots) l.owner = -1;
    // Player 1 owns a plus shape around (4, 2) and the corner (0, 0) with its right neighbour.
    const std::pair<int, int> owned[] = {{4, 2}, {3, 2}, {5, 2}, {4, 1}, {4, 3}, {0, 0}, {1, 0}};
    for (auto [c, r] : owned) SetLotOwner(LotNumber(c, r), 1);
    EXPECT_EQ(SameOwnerNeighbours(1, 4, 2), 4);
    EXPECT_EQ(SameOwnerNeighbours(1, 0, 0), 1);
    EXPECT_EQ(SameOwnerNeighbours(0, 4, 2), 0);
    // (3, 1) is vacant but touches (3, 2) and (4, 1), both player 1's.
    EXPECT_EQ(SameOwnerNeighbours(1, 3, 1), 2) << "a vacant lot counts its neighbours too";
    // (8, 0) has no right neighbour: lot 9 at (0, 1) must not count.
    SetLotOwner(LotNumber(0, 1), 2);
    SetLotOwner(LotNumber(8, 0), 2);
    EXPECT_EQ(SameOwnerNeighbours(2, 8, 0), 0);
    SetLotOwner(LotNumber(4, 2), 5);
    EXPECT_EQ(SameOwnerNeighbours(1, 4, 2), 0) << "the town's lot has no neighbours";
}

TEST_F(LotRules, EventPhaseEstablishesEveryLot) {
    LotRecord(3).building = 14;
    LotRecord(3).yield_modifier = 2;
    LotRecord(4).building = kCrater;
    // Every lot becomes established and loses its yield modifier; only a lot holding a kind from
    // 11 to 14 gains that kind's flag, so the crater and empty lots gain none.
    EstablishLots();
    for (int lot = 0; lot < kLots; ++lot) {
        EXPECT_EQ(LotRecord(lot).established, 1);
        EXPECT_EQ(LotRecord(lot).yield_modifier, 0);
    }
    EXPECT_EQ(LotRecord(3).kind_experience, (std::array<uint8_t, 4>{0, 0, 0, 1}));
    EXPECT_EQ(LotRecord(4).kind_experience, (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(LotRecord(0).kind_experience, (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

TEST_F(LotRules, RemodelledLotKnowsEveryKind) {
    // Column 8, row 4 is lot 4 × 9 + 8 = 44; remodelling sets all four flags, so any later kind
    // keeps it established.
    RemodelLot(8, 4);
    EXPECT_EQ(LotRecord(44).kind_experience, (std::array<uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(LotRecord(44).established, 1);
    SetLotBuilding(44, 14);
    EXPECT_EQ(LotRecord(44).established, 1);
}

TEST_F(LotRules, PinkySkillRisesWhenExperienceExceedsTwentyTimesSkill) {
    Lot& l = LotRecord(0);
    l.building = 12;
    // Building 12 trains skills[1]: training adds 1 + draw % 3 experience, and once it exceeds
    // twenty times the skill, the skill rises by one and experience restarts at 0, as 20 + 3 = 23
    // > 20 does here.
    l.pinky.skills[1] = {1, 20};
    SeedRandom(1);  // first draw 41: 1 + 41 % 3 = 3
    TrainLotPinky(0, 0);
    EXPECT_EQ(l.pinky.skills[1].skill, 2);
    EXPECT_EQ(l.pinky.skills[1].experience, 0);
    l.pinky.skills[1] = {2, 10};
    TrainLotPinky(0, 0);  // 18467 % 3 = 2: +3, 13 is not above 40
    EXPECT_EQ(l.pinky.skills[1].skill, 2);
    EXPECT_EQ(l.pinky.skills[1].experience, 13);
    l.building = 0;
    TrainLotPinky(0, 0);
    // 6334 is the third draw after seed 1, so the empty lot took none.
    EXPECT_EQ(Random(), 6334) << "no building, no training and no draw";
}

TEST_F(LotRules, LotPinkyCopiesTheWholeRecord) {
    Pinky p = kEmptyLotPinky;
    p.id = 14;
    p.body = 2;
    p.name = {32, 70, 18, -1};
    p.skills[2] = {3, 9};
    // The whole record is copied, name and skills included, and reading it back returns the same
    // fields.
    SetLotPinky(5, 4, p);
    EXPECT_EQ(LotRecord(LotNumber(5, 4)).pinky.name, p.name);
    const Pinky back = LotPinky(5, 4);
    EXPECT_EQ(back.id, 14);
    EXPECT_EQ(back.skills[2].experience, 9);
}

TEST(BoardGeometry, PointsOnALotMapBackToIt) {
    for (int lot = 0; lot < kLots; ++lot) {
        const LotCell cell = LotCoordinates(lot);
        // LotNumber undoes LotCoordinates for every lot.
        EXPECT_EQ(LotNumber(cell.column, cell.row), lot);
        for (MapPoint p : {LotEffectPoint(cell), LotMarkerPoint(cell)}) {
            EXPECT_EQ(LotUnder(p).column, cell.column);
            EXPECT_EQ(LotUnder(p).row, cell.row);
            // Four tiles to a lot.
            EXPECT_EQ(TileUnder(p).x / 4, cell.column);
            EXPECT_EQ(TileUnder(p).y / 4, cell.row);
        }
    }
    // 36 tiles to a row, nine lots of four: 19 × 36 + 35 = 719, and 720 starts row 20.
    EXPECT_EQ(TileIndex(35, 19), 719);
    EXPECT_EQ(TileCoordinates(720).x, 0);
    EXPECT_EQ(TileCoordinates(720).y, 20);
}

}  // namespace
