/*
 * Checks the build planner that plays a computer player's building turn, and the market decision
 * of the same controller. The fixture rebuilds a game from seed 5, vacates every lot and gives
 * player 0 to character 1's controller, so every test starts from the same state. Tests call
 * BuildStep once per frame. The first call starts the turn and gathers the owned lots, calls made
 * while planner_phase is kPlan score candidate plans, and later calls carry out hires, takes, buys
 * and placings. BuildStep returns true at the end of the turn, and the tests read back lot fields
 * and controller reports to see what was chosen and done.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "game/rules/build_planner.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/rules/market_decision.h"
#include "game/rules/new_game.h"
#include "game/rules/random.h"
#include "rules_test_support.h"

namespace {

// kPlayer is the player under test; StartAfresh hands it to the controller of kCharacter.
constexpr int kPlayer = 0;
constexpr int kCharacter = 1;

// Fixture for both suites; MarketDecisionTest derives from it and gets the same player, controller
// and fresh game.
class BuildPlannerTest : public RulesStateTest {
  protected:
    void SetUp() override {
        RulesStateTest::SetUp();
        StartAfresh();
    }
    // Static so a test can rebuild the game between cases. Old controllers are released before the
    // new game is set up, and new ones are created only after the level setup, since their
    // preferences depend on the game level; the player link and claiming preparation then go onto
    // the fresh controllers.
    static void StartAfresh() {
        ReleaseCharacterControllers();
        SeedRandom(5);
        NewGameSetUp();
        GameLevelSetUp();
        CreateCharacterControllers();
        // With every lot vacated, only the lots a test hands out are planned for.
        for (Lot& lot : g_game.lots) lot.owner = -1;
        PlayerRecord(kPlayer).character = kCharacter;
        SetCurrentPlayer(kPlayer);
        controller().player = kPlayer;
        PrepareControllersForClaiming();
        // A budget of 100 lets the first build test check that its moves used some of it.
        controller().action_budget = 100;
    }
    void TearDown() override {
        ReleaseCharacterControllers();
        RulesStateTest::TearDown();
    }
    // Valid only between CreateCharacterControllers and ReleaseCharacterControllers, which SetUp
    // and TearDown bracket.
    static CharacterController& controller() { return *g_controllers[kCharacter]; }

    // Runs the turn to its end; false when it does not end.
    static bool PlayTurn(int& frames) {
        // The 100000-frame cap turns a planner that never finishes into a failed test instead of a
        // hang; money is checked every frame so an overspend shows on the frame it happens.
        for (frames = 0; frames < 100000; ++frames) {
            if (BuildStep(controller())) return true;
            EXPECT_GE(PlayerRecord(kPlayer).money, 0);
        }
        return false;
    }
    static void PlanAll() {
        // The first step only starts the turn, so it must not end it; the loop then runs planning
        // steps until the phase leaves kPlan.
        EXPECT_FALSE(BuildStep(controller()));
        while (controller().planner_phase == PlannerPhase::kPlan) BuildStep(controller());
    }
    static void OwnLots(std::initializer_list<int> lots, const std::array<int32_t, kKinds>& yield) {
        for (int lot : lots) {
            Lot& l = g_game.lots[static_cast<size_t>(lot)];
            l.owner = kPlayer;
            l.yield = yield;
        }
    }
};

// Three steps in all: one starts the turn, one plans nothing and switches to kAct, one ends the
// turn.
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
        // Yields vary with lot % 3 and lot % 4 so the lots differ, and plan_kind 99 marks each lot
        // the planner has not written.
        l.yield = {1 + lot % 3, 2, 1 + lot % 4, 1};
        l.plan_kind = 99;
    }
    PlayerRecord(kPlayer).money = 2000;
    EXPECT_FALSE(BuildStep(controller()));
    // Only the first kPlannedLots owned lots, 5 to 19, make the list; lots 20 and 21 are owned but
    // skipped.
    ASSERT_EQ(controller().lot_count, kPlannedLots);
    EXPECT_EQ(controller().lot_list[14], 19);
    EXPECT_EQ(g_game.lots[20].plan_kind, 99) << "the sixteenth lot is left out";

    // Windows of 6, 6 and 3 lots: 4096 plans at 1024 a frame, twice, then 64 in one frame.
    int plan_steps = 0;
    while (controller().planner_phase == PlannerPhase::kPlan) {
        EXPECT_FALSE(BuildStep(controller()));
        ASSERT_LE(++plan_steps, 9);
    }
    // Exactly 4 + 4 + 1 steps: each six-lot window takes 4096 / 1024 = 4 frames and the last 64
    // plans fit in one.
    EXPECT_EQ(plan_steps, 9);
    // Every kept lot gets a kind from 11 to 14 in place of the 99 marker.
    for (int i = 0; i < kPlannedLots; ++i) {
        const int kind = g_game.lots[static_cast<size_t>(i + 5)].plan_kind;
        EXPECT_TRUE(kind >= 11 && kind <= 14) << "lot " << i + 5;
    }

    int frames = 0;
    ASSERT_TRUE(PlayTurn(frames));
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
    // Both budget and money drop, so the turn paid for what it did.
    EXPECT_LT(controller().action_budget, 100);
    EXPECT_LT(PlayerRecord(kPlayer).money, 2000);
}

// Every move happens in the frame the planner chooses it and is followed by its pause: 30 frames after a
// hire, 75 after taking, buying or placing a building. Takes and placings name the lot they changed.
TEST_F(BuildPlannerTest, EachMoveHappensAtOnceAndThenPauses) {
    // Both lots share one yield and lot 1 starts with kind 13; the assertion below needs the plan
    // to differ so a building has to move.
    OwnLots({0, 1}, {3, 3, 3, 0});
    g_game.lots[1].building = 13;
    PlayerRecord(kPlayer).money = 2000;
    PlanAll();
    ASSERT_NE(g_game.lots[1].plan_kind, 13) << "the fixture needs a building to move";

    enum Move { kHire, kTake, kBuy, kPlace };
    struct Seen {
        Move move;
        int lot;
        int pause;  // frames until the next move
    };
    std::vector<Seen> moves;
    const auto lot_buildings = [] { return std::array{g_game.lots[0].building, g_game.lots[1].building}; };
    bool finished = false;
    for (int frame = 0; frame < 5000 && !finished; ++frame) {
        const int carried = PendingAction();
        const int money = PlayerRecord(kPlayer).money;
        const auto before = lot_buildings();
        // Resetting the report fields to -1 each frame tells a frame with a move from one without.
        controller().moved_lot = -1;
        controller().move_effect = -1;
        finished = BuildStep(controller());
        // Counting this frame against the previous move before pushing a new one makes pause the
        // number of frames from one move to the next.
        if (!moves.empty()) ++moves.back().pause;
        if (lot_buildings() != before) {
            // A change while nothing or only a hire (pending action 1) was carried counts as a
            // take; with any other carried action it counts as a placing.
            moves.push_back({carried == 0 || carried == 1 ? kTake : kPlace, controller().moved_lot, 0});
            EXPECT_EQ(controller().move_effect, 0);
        } else if (PendingAction() == 1 && carried == 0) {
            moves.push_back({kHire, controller().moved_lot, 0});
            EXPECT_EQ(controller().move_effect, 0);
        } else if (PlayerRecord(kPlayer).money < money) {
            moves.push_back({kBuy, controller().moved_lot, 0});
            EXPECT_EQ(controller().move_effect, 1);
        } else {
            EXPECT_EQ(controller().move_effect, -1);
            EXPECT_EQ(controller().moved_lot, -1);
        }
    }
    ASSERT_TRUE(finished);
    ASSERT_GE(moves.size(), 3u);
    // The last move is skipped: its gap runs to the end of the turn, not to another move.
    for (size_t i = 0; i + 1 < moves.size(); ++i) {
        SCOPED_TRACE(i);
        const Seen& m = moves[i];
        if (m.move == kHire || m.move == kBuy) {
            EXPECT_EQ(m.lot, -1);
        } else {
            EXPECT_TRUE(m.lot == 0 || m.lot == 1) << m.lot;
        }
        // The pause, then the frame that looks for the next move (a placing needs one more to find its
        // lot after a buy or a take).
        const int pause = m.move == kHire ? kHireDelay : kMoveDelay;
        EXPECT_GE(m.pause, pause + 1);
        EXPECT_LE(m.pause, pause + 2);
    }
    EXPECT_EQ(g_game.lots[0].building, g_game.lots[0].plan_kind);
    EXPECT_EQ(g_game.lots[1].building, g_game.lots[1].plan_kind);
}

// A crater taken off a lot, or found under a building put down, is not carried: the turn goes on with
// nothing in hand and ends.
TEST_F(BuildPlannerTest, ACraterIsNeverCarried) {
    struct Case {
        const char* name;
        int pool;  // with none to hire the crater is taken off; with some, a building goes on it
    };
    // Each case replaces g_game and calls StartAfresh again, since SetUp ran only once for the
    // whole loop.
    for (const Case& k : {Case{"taken off", 0}, Case{"built over", 16}}) {
        SCOPED_TRACE(k.name);
        g_game = GameState{};
        StartAfresh();
        // With only the first yield set, kind 11 is the planner's only pick for lot 4, as the
        // assertion below requires.
        OwnLots({4}, {2, 0, 0, 0});
        g_game.lots[4].building = kCrater;
        g_game.pinky_pool = k.pool;
        PlayerRecord(kPlayer).money = 2000;
        PlanAll();
        ASSERT_EQ(g_game.lots[4].plan_kind, 11);
        bool crater_gone = false;
        int frames = 0;
        for (; frames < 5000; ++frames) {
            if (BuildStep(controller())) break;
            // The pending action is checked on the very frame the crater disappears, before a
            // later move could change it.
            if (!crater_gone && g_game.lots[4].building != kCrater) {
                crater_gone = true;
                EXPECT_EQ(PendingAction(), kActionNone);
            }
        }
        EXPECT_TRUE(crater_gone);
        EXPECT_LT(frames, 5000) << "the turn ends";
        EXPECT_EQ(PendingAction(), kActionNone);
    }
}

TEST_F(BuildPlannerTest, AHeldPinkyWithoutMoneyForABuildingEndsTheTurnAndGoesBack) {
    Lot& l = g_game.lots[3];
    l.owner = kPlayer;
    l.yield = {2, 0, 0, 0};  // only kind 11 can stand here
    // Lot 3 is planned first so its building kind is known before the held pinky is injected.
    EXPECT_FALSE(BuildStep(controller()));
    while (controller().planner_phase == PlannerPhase::kPlan) BuildStep(controller());
    ASSERT_EQ(l.plan_kind, 11);
    PlayerRecord(kPlayer).money = 10;
    const int pool = g_game.pinky_pool;
    // The pinky is marked taken in its record and in the held copy, and pending action 1 stands
    // for a hire already made.
    Pinky pinky = g_game.pinkies[0];
    pinky.taken = 1;
    g_game.pinkies[0].taken = 1;
    SetHeldPinky(pinky);
    SetPendingAction(1);
    int frames = 0;
    ASSERT_TRUE(PlayTurn(frames));
    // With 10 money no building can be bought, so the turn ends within a few frames and the pinky
    // goes back to the pool.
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
    // Row 0 of the preferences, used with rounds_copy 0, weights kind 13 alone; prices, supply and
    // pool copies are fixed so the scores rest on known figures.
    c.preferences[0] = {0, 0, 10, 0};
    c.rounds_copy = 0;
    c.price_copies = {10, 100, 50, 100};
    c.supply_copies = {20, 20, 20, 20};
    c.pinky_pool_copy = 16;
    Player& p = PlayerRecord(kPlayer);
    p.stock = {10, 10, 10, 10};
    p.demand = {0.0, 0.0};
    EXPECT_FALSE(BuildStep(c));
    // The whole 100 of the target mix goes to the one weighted kind.
    EXPECT_EQ(c.target_mix, (std::array<int32_t, kKinds>{0, 0, 100, 0}));
    while (c.planner_phase == PlannerPhase::kPlan) BuildStep(c);
    EXPECT_EQ(g_game.lots[0].plan_kind, 11);
    EXPECT_EQ(g_game.lots[1].plan_kind, 11);
}

class MarketDecisionTest : public BuildPlannerTest {};

TEST_F(MarketDecisionTest, SellsASurplusAndBuysWhatItNeeds) {
    CharacterController& c = controller();
    // Goods 11 costs twice its base and the player has no money, so the controller sells.
    SetTurnPosition(3);  // goods 11
    g_game.market.price[0] = 2 * g_game.market.parameters[0].base_price;
    PlayerRecord(kPlayer).money = 0;
    EXPECT_TRUE(MarketDecision(c, 40));
    EXPECT_EQ(c.market_side, MarketSide::kSeller);
    // need is the player's demand for goods 11 truncated to an int; the offer is one to three
    // above it, limited at the current price.
    const int need = static_cast<int>(PlayerRecord(kPlayer).demand[0]);
    EXPECT_GE(c.market_amount, need + 1);
    EXPECT_LE(c.market_amount, need + 3);
    EXPECT_EQ(c.market_limit, g_game.market.price[0]);
    // A second call keeps the first decision and draws no random number, which the unchanged
    // RandomState shows.
    const uint32_t state = RandomState();
    EXPECT_TRUE(MarketDecision(c, 0)) << "the first decision stands";
    EXPECT_EQ(RandomState(), state);

    // After ResetControllerActivities the decision is made afresh and comes out the other way.
    ResetControllerActivities();
    EXPECT_FALSE(MarketDecision(c, 0));
    EXPECT_EQ(c.market_side, MarketSide::kBuyer);
    EXPECT_EQ(c.market_amount, need) << "without money it asks for what its town needs";
}

}  // namespace
