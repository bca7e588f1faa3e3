/*
 * Checks how a computer controller chooses a vacant lot during claiming and when it grabs it.
 * ClaimDecision(controller, offered lot) picks a claim_target on its first call, then returns
 * false without drawing random numbers until the offered lot reaches the target, and picks again
 * once the target is owned. ComputerClaims(player, offered) is the per-player entry. Each test
 * reseeds and recreates the controllers in SetUp, and PlayedBy ties player 0 to the controller
 * under test.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/rules/new_game.h"
#include "game/rules/random.h"
#include "rules_test_support.h"

namespace {

class ClaimDecisionTest : public RulesStateTest {
  protected:
    void SetUp() override {
        RulesStateTest::SetUp();
        ReleaseCharacterControllers();
        SeedRandom(1);
        CreateCharacterControllers();
    }
    void TearDown() override {
        ReleaseCharacterControllers();
        RulesStateTest::TearDown();
    }

    // A lot of the given owner and yields, nothing else on it.
    static void SetLot(int lot, int owner, std::array<int32_t, kKinds> yield = {}) {
        Lot& l = g_game.lots[static_cast<size_t>(lot)];
        l = Lot{};
        l.owner = owner;
        l.yield = yield;
    }

    // Player 0 is played by the controller of `character`.
    static CharacterController& PlayedBy(int character) {
        PlayerRecord(0).character = character;
        g_controllers[character]->player = 0;
        return *g_controllers[character];
    }
};

TEST_F(ClaimDecisionTest, AComputerPlayerClaimsAVacantLotItChoseBeforehand) {
    for (int character = 0; character < kCharacters; ++character) {
        SCOPED_TRACE(character);
        g_game = GameState{};
        // A distinct seed per character gives each a different new game to choose from.
        SeedRandom(static_cast<uint32_t>(100 + character));
        NewGameSetUp();
        GameLevelSetUp();
        CharacterController& c = PlayedBy(character);
        PrepareControllersForClaiming();
        // Offers start at -7, so the controller also sees cursor positions before the first lot; a
        // true answer there must still match claim_target but does not count as a claim.
        int claimed = -1;
        // The cursor rests about 18 frames on each lot; the controller is asked once per frame.
        for (int offered = -7; offered < kLots && claimed < 0; ++offered) {
            for (int frame = 0; frame < 18 && claimed < 0; ++frame) {
                if (!ComputerClaims(0, offered)) continue;
                ASSERT_EQ(c.claim_target, offered) << "it only grabs the lot it waits for";
                if (offered >= 0) claimed = offered;
            }
        }
        ASSERT_GE(claimed, 0);
        // The owner stays -1 after the answer, and the pick is never lot 22, which the economy
        // tests give to the town.
        EXPECT_EQ(g_game.lots[static_cast<size_t>(claimed)].owner, -1);
        EXPECT_NE(claimed, 22);
    }
}

TEST_F(ClaimDecisionTest, WaitsForItsTargetAndChoosesAgainOnceItIsGone) {
    CharacterController& c = PlayedBy(3);  // no price figures: its choice follows the yields
    // Every lot goes to player 1, then only lot 10 (no yields) and lot 30 (yield 10 of goods 11)
    // are left vacant.
    for (int lot = 0; lot < kLots; ++lot) SetLot(lot, 1);
    SetLot(10, -1);
    SetLot(30, -1, {10, 0, 0, 0});
    PrepareControllersForClaiming();

    EXPECT_FALSE(ClaimDecision(c, 5));
    EXPECT_EQ(c.claim_target, 30);
    const uint32_t state = RandomState();
    EXPECT_FALSE(ClaimDecision(c, 20));
    EXPECT_EQ(RandomState(), state) << "waiting draws nothing";
    // Grabbing may take several frames at the target; the loop allows up to 1000.
    int frames = 0;
    while (!ClaimDecision(c, 30)) ASSERT_LT(++frames, 1000);

    // Someone else took it and the cursor moved on: nothing vacant is left ahead.
    g_game.lots[30].owner = 2;
    // With lot 30 gone and the cursor at 31, lot 10 lies behind it, so no target remains.
    EXPECT_FALSE(ClaimDecision(c, 31));
    EXPECT_EQ(c.claim_target, -1);
}

TEST_F(ClaimDecisionTest, OwnedLotsAndNeighboursShapeTheChoice) {
    // Character 0 judges by prices too; a lot beside its player's own land wins by 200 per neighbour.
    CharacterController& c = PlayedBy(0);
    // Lot 33 is column 6, row 3 on the nine-column board: lot 24 above it and lot 34 to its right
    // are player 0's, two neighbours, while vacant lots 2 and 7 have none and all yields are
    // equal.
    g_game.market.price = {15, 10, 50, 100};
    g_game.market.parameters = {{{16, 15, 5}, {16, 10, 7}, {12, 50, 0}, {0, 100, 0}}};
    for (int lot = 0; lot < kLots; ++lot) SetLot(lot, 1, {1, 1, 0, 0});
    for (int lot : {2, 7, 33}) g_game.lots[static_cast<size_t>(lot)].owner = -1;
    g_game.lots[34].owner = 0;
    g_game.lots[24].owner = 0;
    PrepareControllersForClaiming();
    EXPECT_FALSE(ClaimDecision(c, 0));
    EXPECT_EQ(c.claim_target, 33);
}

TEST_F(ClaimDecisionTest, CharacterFourDrawsNothingWhileChoosing) {
    CharacterController& c = PlayedBy(4);
    for (int lot = 0; lot < kLots; ++lot) SetLot(lot, -1, {1, 2, 0, 0});
    g_game.market.parameters = {{{16, 15, 5}, {16, 10, 7}, {12, 50, 0}, {0, 100, 0}}};
    g_game.market.price = {15, 10, 50, 100};
    PrepareControllersForClaiming();
    const uint32_t state = RandomState();
    EXPECT_FALSE(ClaimDecision(c, 3));
    EXPECT_EQ(RandomState(), state);
    EXPECT_EQ(c.claim_target, 3) << "equal yields everywhere: the first lot offered";
}

TEST_F(ClaimDecisionTest, DamagedFiguresReachNoTable) {
    // A character number with no controller makes ComputerClaims refuse at once.
    PlayerRecord(1).character = 9;  // a character no controller plays
    EXPECT_FALSE(ComputerClaims(1, 0));
    CharacterController& c = PlayedBy(2);
    g_game.rounds_played = 5000;  // from a save: beyond the weight table's twelve rows
    PrepareControllersForClaiming();
    // Even with 5000 rounds the computed mix still sums to between 97 and 100.
    ComputeTargetMix(c);
    const int total = std::accumulate(c.target_mix.begin(), c.target_mix.end(), 0);
    EXPECT_GE(total, 97);
    EXPECT_LE(total, 100);
    // An offered lot far past the board returns false and shows no message.
    EXPECT_FALSE(ClaimDecision(c, 4000));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(ClaimDecisionTest, KindFourteenWeighsNothingBelowLevelTwo) {
    // At the default level no character weights kind 14 in any row.
    for (const CharacterController* c : g_controllers) {
        for (const auto& row : c->preferences) EXPECT_EQ(row[3], 0);
    }
    // Controllers are recreated after the level change because their preferences are set when they
    // are created.
    ReleaseCharacterControllers();
    g_game.game_level = 2;
    CreateCharacterControllers();
    EXPECT_EQ(g_controllers[4]->preferences[11][3], 20);
    EXPECT_GE(g_controllers[1]->preferences[0][0], 35);
    EXPECT_LT(g_controllers[1]->preferences[0][0], 55);
}

}  // namespace
