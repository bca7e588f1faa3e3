#include <gtest/gtest.h>

#include <array>

#include "game/rules/build_planner.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/rules/market_decision.h"
#include "game/rules/new_game.h"
#include "game/rules/random.h"
#include "rules_test_support.h"

namespace {

constexpr int kPlayer = 0;
constexpr int kCharacter = 1;

// The street door of the board, as positions of a walking figure.
bool InStreetDoor(MapPoint p) {
    return p.x >= 27200 && p.x < 33600 && p.y >= 14400 && p.y < 20800;
}

// A figure that walks as the buttons say, 1.2 pixels a frame.
void WalkFigure(const WalkButtons& b) {
    MapPoint p = AvatarPosition(kPlayer);
    p.x += (b.right ? 120 : 0) - (b.left ? 120 : 0);
    p.y += (b.down ? 120 : 0) - (b.up ? 120 : 0);
    SetAvatarPosition(kPlayer, p.x, p.y);
}

class BuildPlannerTest : public RulesStateTest {
  protected:
    void SetUp() override {
        RulesStateTest::SetUp();
        StartAfresh();
    }
    static void StartAfresh() {
        ReleaseCharacterControllers();
        SeedRandom(5);
        NewGameSetUp();
        GameLevelSetUp();
        CreateCharacterControllers();
        for (Lot& lot : g_game.lots) lot.owner = -1;
        PlayerRecord(kPlayer).character = kCharacter;
        SetCurrentPlayer(kPlayer);
        SetAvatarPosition(kPlayer, 30400, 21200);  // beside the central building
        controller().player = kPlayer;
        PrepareControllersForClaiming();
        controller().action_budget = 100;
    }
    void TearDown() override {
        ReleaseCharacterControllers();
        RulesStateTest::TearDown();
    }
    static CharacterController& controller() { return *g_controllers[kCharacter]; }

    // Runs the turn to its end, the figure walking to every move; false when it does not end.
    static bool PlayTurn(bool figure_walks, int& frames) {
        for (frames = 0; frames < 100000; ++frames) {
            if (BuildStep(controller())) return true;
            EXPECT_GE(PlayerRecord(kPlayer).money, 0);
            const WalkButtons buttons = ErrandButtons(controller(), AvatarPosition(kPlayer));
            EXPECT_FALSE(InStreetDoor(AvatarPosition(kPlayer)));
            if (figure_walks) WalkFigure(buttons);
        }
        return false;
    }
};

TEST_F(BuildPlannerTest, APlayerWithoutLotsPlansOnceAndEndsItsTurn) {
    EXPECT_FALSE(BuildStep(controller()));  // the turn starts
    EXPECT_EQ(controller().lot_count, 0);
    EXPECT_FALSE(BuildStep(controller()));
    EXPECT_EQ(controller().planner_phase, PlannerPhase::kAct);
    EXPECT_TRUE(BuildStep(controller()));
}

TEST_F(BuildPlannerTest, PlansFifteenLotsInBoundedStepsThenBuildsOnlyOnThem) {
    for (int lot = 0; lot < 17; ++lot) {
        Lot& l = g_game.lots[static_cast<size_t>(lot + 5)];
        l.owner = kPlayer;
        l.yield = {1 + lot % 3, 2, 1 + lot % 4, 1};
        l.plan_kind = 99;
    }
    PlayerRecord(kPlayer).money = 2000;
    EXPECT_FALSE(BuildStep(controller()));
    ASSERT_EQ(controller().lot_count, kPlannedLots);
    EXPECT_EQ(controller().lot_list[14], 19);
    EXPECT_EQ(g_game.lots[20].plan_kind, 99) << "the sixteenth lot is left out";

    // Windows of 6, 6 and 3 lots: 4096 plans at 1024 a frame, twice, then 64 in one frame.
    int plan_steps = 0;
    while (controller().planner_phase == PlannerPhase::kPlan) {
        EXPECT_FALSE(BuildStep(controller()));
        ASSERT_LE(++plan_steps, 9);
    }
    EXPECT_EQ(plan_steps, 9);
    for (int i = 0; i < kPlannedLots; ++i) {
        const int kind = g_game.lots[static_cast<size_t>(i + 5)].plan_kind;
        EXPECT_TRUE(kind >= 11 && kind <= 14) << "lot " << i + 5;
    }

    int frames = 0;
    ASSERT_TRUE(PlayTurn(true, frames));
    int built = 0;
    for (int lot = 0; lot < kLots; ++lot) {
        const Lot& l = g_game.lots[static_cast<size_t>(lot)];
        if (l.building == 0) continue;
        ++built;
        EXPECT_TRUE(lot >= 5 && lot < 20) << "building on lot " << lot;
        EXPECT_EQ(l.building, l.plan_kind) << "lot " << lot;
    }
    EXPECT_GT(built, 0);
    EXPECT_EQ(PendingAction(), 0) << "nothing is left carried";
    EXPECT_LT(controller().action_budget, 100);
    EXPECT_LT(PlayerRecord(kPlayer).money, 2000);
}

TEST_F(BuildPlannerTest, AMoveWaitsForTheFigureButNotForever) {
    std::array<int, 2> frames{};
    for (const bool walks : {true, false}) {
        g_game = GameState{};
        StartAfresh();
        for (int lot : {0, 1}) {
            Lot& l = g_game.lots[static_cast<size_t>(lot)];
            l.owner = kPlayer;
            l.yield = {3, 3, 3, 0};
        }
        PlayerRecord(kPlayer).money = 2000;
        ASSERT_TRUE(PlayTurn(walks, frames[walks ? 0 : 1])) << "walks " << walks;
        EXPECT_NE(g_game.lots[0].building, 0);
        EXPECT_EQ(g_game.lots[0].building, g_game.lots[0].plan_kind);
    }
    EXPECT_GT(frames[0], frames[1]) << "walking to lot 0 from the central building takes longer than "
                                       "the wait for a figure that never moves";
}

TEST_F(BuildPlannerTest, AHeldPinkyWithoutMoneyForABuildingEndsTheTurnAndGoesBack) {
    Lot& l = g_game.lots[3];
    l.owner = kPlayer;
    l.yield = {2, 0, 0, 0};  // only kind 11 can stand here
    EXPECT_FALSE(BuildStep(controller()));
    while (controller().planner_phase == PlannerPhase::kPlan) BuildStep(controller());
    ASSERT_EQ(l.plan_kind, 11);
    PlayerRecord(kPlayer).money = 10;
    const int pool = g_game.pinky_pool;
    Pinky pinky = g_game.pinkies[0];
    pinky.taken = 1;
    g_game.pinkies[0].taken = 1;
    SetHeldPinky(pinky);
    SetPendingAction(1);
    int frames = 0;
    ASSERT_TRUE(PlayTurn(false, frames));
    EXPECT_LT(frames, 5);
    EXPECT_EQ(PendingAction(), 0);
    EXPECT_EQ(g_game.pinkies[0].taken, 0) << "the pinky is free to hire again";
    EXPECT_EQ(g_game.pinky_pool, pool + 1);
    EXPECT_EQ(PlayerRecord(kPlayer).money, 10) << "without a refund";
}

TEST_F(BuildPlannerTest, AWindowWhoseCandidatesAllScoreBelowOneKeepsKind11) {
    // Two lots carrying kind 12 that earn well; the target mix wants only kind 13, which they yield
    // poorly: the best candidate (13, 13) still scores below 0.
    for (int lot : {0, 1}) {
        Lot& l = g_game.lots[static_cast<size_t>(lot)];
        l.owner = kPlayer;
        l.yield = {1, 10, 1, 0};
        l.building = 12;
    }
    CharacterController& c = controller();
    c.preferences[0] = {0, 0, 10, 0};
    c.rounds_copy = 0;
    c.price_copies = {10, 100, 50, 100};
    c.supply_copies = {20, 20, 20, 20};
    c.pinky_pool_copy = 16;
    Player& p = PlayerRecord(kPlayer);
    p.stock = {10, 10, 10, 10};
    p.demand = {0.0, 0.0};
    EXPECT_FALSE(BuildStep(c));
    EXPECT_EQ(c.target_mix, (std::array<int32_t, kKinds>{0, 0, 100, 0}));
    while (c.planner_phase == PlannerPhase::kPlan) BuildStep(c);
    EXPECT_EQ(g_game.lots[0].plan_kind, 11);
    EXPECT_EQ(g_game.lots[1].plan_kind, 11);
}

TEST_F(BuildPlannerTest, TheFigureGoesRoundTheCentralBuildingToTheShops) {
    struct Case {
        MapPoint from;
        int lot;  // -1: the shops
    };
    const Case cases[] = {{{30000, 4800}, -1}, {{20000, 17000}, -1}, {{40000, 17000}, -1},
                          {{30000, 4800}, 31}, {{30400, 22000}, 13}, {{20000, 17000}, 23}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lot);
        CharacterController& c = controller();
        c.errand = k.lot < 0 ? Errand::kBuy : Errand::kPlace;
        c.errand_lot = k.lot;
        SetAvatarPosition(kPlayer, k.from.x, k.from.y);
        const MapPoint spot = ErrandSpot(c);
        int frames = 0;
        for (;;) {
            const MapPoint at = AvatarPosition(kPlayer);
            ASSERT_FALSE(InStreetDoor(at)) << at.x << "," << at.y;
            const WalkButtons b = ErrandButtons(c, at);
            if (!b.left && !b.right && !b.up && !b.down) break;
            WalkFigure(b);
            ASSERT_LT(++frames, 2000);
        }
        EXPECT_NEAR(AvatarPosition(kPlayer).x, spot.x, kArrivalDistance);
        EXPECT_NEAR(AvatarPosition(kPlayer).y, spot.y, kArrivalDistance);
    }
}

class MarketDecisionTest : public BuildPlannerTest {};

TEST_F(MarketDecisionTest, SellsASurplusAndBuysWhatItNeeds) {
    CharacterController& c = controller();
    SetTurnPosition(3);  // goods 11
    g_game.market.price[0] = 2 * g_game.market.parameters[0].base_price;
    PlayerRecord(kPlayer).money = 0;
    EXPECT_TRUE(MarketDecision(c, 40));
    EXPECT_EQ(c.market_side, MarketSide::kSeller);
    const int need = static_cast<int>(PlayerRecord(kPlayer).demand[0]);
    EXPECT_GE(c.market_amount, need + 1);
    EXPECT_LE(c.market_amount, need + 3);
    EXPECT_EQ(c.market_limit, g_game.market.price[0]);
    const uint32_t state = RandomState();
    EXPECT_TRUE(MarketDecision(c, 0)) << "the first decision stands";
    EXPECT_EQ(RandomState(), state);

    ResetControllerActivities();
    EXPECT_FALSE(MarketDecision(c, 0));
    EXPECT_EQ(c.market_side, MarketSide::kBuyer);
    EXPECT_EQ(c.market_amount, need) << "without money it asks for what its town needs";
}

}  // namespace
