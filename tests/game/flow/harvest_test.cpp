// Growth and harvest driven frame by frame on a small hand-made state: the growth phase's length and
// its growth steps, the harvest's states with consumption and delivery, and which goods kind each
// goods phase harvests.
#include "game/scenes/harvest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/modes/game_modes.h"
#include "game/rules/board.h"
#include "game/rules/game_state.h"
#include "game/rules/lots.h"
#include "game/rules/random.h"
#include "game/scenes/growth.h"
#include "game/tasks/task_list.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

class HarvestTest : public flow_test::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        HoldModeSwitches();
        EmptyLots();
        for (Lot& lot : g_game.lots) lot.established = 1;
        SeedRandom(7);
    }

    static Task* HarvestTask() {
        for (Task* t = g_task_head; t != nullptr; t = t->next) {
            if (t->priority == 350) return t;
        }
        return nullptr;
    }
    // Runs the harvest to its request and lists the states it went through; the frames are counted.
    static std::vector<int32_t> RunHarvest(int& frames) {
        std::vector<int32_t> states;
        frames = 0;
        for (; frames < 2000 && RequestedMode() < 0; ++frames) {
            const Task* task = HarvestTask();
            if (task == nullptr) break;
            if (states.empty() || states.back() != task->counter) states.push_back(task->counter);
            RunTasks();
        }
        return states;
    }
};

TEST_F(HarvestTest, GrowthRunsItsTestsThenAsksForTheAftermath) {
    Lot& lot = LotRecord(LotNumber(3, 2));
    lot.owner = 0;
    lot.building = 11;
    lot.yield = {3, 0, 0, 0};
    lot.pinky.skills[0].skill = 3;  // one chance in two until the output is reached
    lot.growth_steps = 5;           // last round's, cleared
    LotRecord(LotNumber(4, 2)).growth_steps = 2;
    g_game.turn_position = 4;
    CreateGrowth();
    EXPECT_EQ(LotRecord(LotNumber(4, 2)).growth_steps, 0);
    EXPECT_EQ(TurnPosition(), 0);
    for (int i = 0; i < 506; ++i) RunTasks();
    EXPECT_EQ(RequestedMode(), -1) << "ages 0..505";
    RunTasks();
    EXPECT_EQ(RequestedMode(), kModeAftermath);
    EXPECT_GE(lot.growth_steps, 3) << "51 tests at one in two reach the output";
    EXPECT_LE(lot.growth_steps, 8);
    EXPECT_GT(lot.pinky.skills[0].experience + lot.pinky.skills[0].skill, 3) << "the pinky trained";
    EXPECT_EQ(LotRecord(LotNumber(4, 2)).growth_steps, 0) << "no building, no growth";
}

TEST_F(HarvestTest, GoodsElevenAreUsedThenHarvested) {
    PlayerRecord(0).stock[0] = 3;
    PlayerRecord(0).demand[0] = 2.5;  // takes three units
    PlayerRecord(1).stock[0] = 0;
    PlayerRecord(1).demand[0] = 2.0;  // nothing to take
    Lot& lot = LotRecord(LotNumber(1, 1));
    lot.owner = 0;
    lot.building = 11;
    lot.growth_steps = 2;
    CreateHarvest(11);
    int frames = 0;
    EXPECT_EQ(RunHarvest(frames), (std::vector<int32_t>{1, 10, 11, 20, 21, 30, 31}));
    EXPECT_EQ(RequestedMode(), kModeGoodsAuction);
    EXPECT_EQ(PlayerRecord(0).stock[0], 2) << "3 used, none left to spoil, 2 delivered";
    EXPECT_EQ(PlayerRecord(1).stock[0], 0);
    EXPECT_EQ(lot.growth_steps, 0);
    EXPECT_EQ(HarvestTask(), nullptr);
}

TEST_F(HarvestTest, NothingGrownGoesStraightToTheAuction) {
    Lot& lot = LotRecord(LotNumber(1, 1));
    lot.owner = 0;
    lot.building = 11;  // grown, but not of the harvested kind
    lot.growth_steps = 2;
    CreateHarvest(13);
    int frames = 0;
    EXPECT_EQ(RunHarvest(frames), (std::vector<int32_t>{1, 30, 31}));
    EXPECT_EQ(RequestedMode(), kModeGoodsAuction);
    // 102 frames waiting, the first pass at age 10 finds nothing, then 101 frames to the request.
    EXPECT_EQ(frames, 102 + 10 + 101);
    EXPECT_EQ(lot.growth_steps, 2);
}

TEST_F(HarvestTest, OnlyGoodsKindsHaveAHarvest) {
    CreateHarvest(15);
    CreateHarvest(10);
    EXPECT_EQ(HarvestTask(), nullptr);
}

TEST_F(HarvestTest, GoodsPhasesHarvestThirteenFourteenElevenTwelveThenEndTheRound) {
    struct Case {
        int32_t level;
        std::vector<int32_t> kinds;
    };
    const Case cases[] = {{0, {13, 11, 12}}, {2, {13, 14, 11, 12}}};
    for (const Case& c : cases) {
        g_game.game_level = c.level;
        g_game.rounds_played = 2;
        g_game.turn_position = 0;
        std::vector<int32_t> kinds;
        for (int entry = 0; entry < 5 && RequestedMode() < 0; ++entry) {
            EnterHarvest();
            if (const Task* task = HarvestTask(); task != nullptr) kinds.push_back(task->param);
        }
        EXPECT_EQ(kinds, c.kinds) << "level " << c.level;
        EXPECT_EQ(RequestedMode(), kModeRoundSummary);
        EXPECT_EQ(g_game.rounds_played, 3);
        KillGroup(kGroupSystem);
    }
}

}  // namespace
