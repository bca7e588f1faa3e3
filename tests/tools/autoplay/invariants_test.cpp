// The state checks autoplay runs after every mode change: each rule caught with its values, what is
// allowed let through, and no checks outside a game.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/rules/new_game.h"
#include "game/rules/pinky_hiring.h"
#include "tools/autoplay/invariants.h"

namespace {

// Each test starts from a freshly set-up new game with the checker told that a game has begun, so
// any message comes only from what the test itself spoils.
class Invariants : public ::testing::Test {
  protected:
    void SetUp() override {
        // g_game is global, so it is reset before the set-up; several tests call SetUp again
        // midway to start over.
        g_game = GameState{};
        RestartGameState(5);
        NewGameSetUp();
        // Until a game mode has been noted the checker reports nothing, as
        // AreNotCheckedOutsideAGame shows.
        checker_.NoteModeEntered(kModeNewGame);
    }

    // A hired pinky put to work on `lot`; returns its catalogue number.
    int PutPinkyOnLot(int lot) {
        // Hiring takes a record and puts the pinky in hand; it is copied to the lot and the hand
        // is emptied, so the pinky is counted in one place only.
        EXPECT_TRUE(HirePinky());
        g_game.lots[static_cast<size_t>(lot)].pinky = HeldPinky();
        ClearHeldPinky();
        return g_game.lots[static_cast<size_t>(lot)].pinky.id;
    }

    InvariantChecker checker_;
};

TEST_F(Invariants, HoldInANewGameAndWithPinkiesAtWorkAndInHand) {
    // Comparing with an empty vector makes any unexpected message appear in the failure output.
    EXPECT_EQ(checker_.Check(), std::vector<std::string>{});
    PutPinkyOnLot(3);
    PutPinkyOnLot(40);
    // The third hire stays in hand, and a held pinky must count as in play.
    ASSERT_TRUE(HirePinky());
    EXPECT_EQ(checker_.Check(), std::vector<std::string>{});
}

TEST_F(Invariants, EachBrokenRuleIsNamedWithItsValues) {
    // Each case spoils a fresh game and gives the line expected for it.
    const std::vector<std::function<std::string()>> cases = {
        [] {
            g_game.lots[44].owner = 6;
            return std::string("lot owner in -1..5: lot 44 owner 6");
        },
        [] {
            g_game.lots[0].owner = -2;
            return std::string("lot owner in -1..5: lot 0 owner -2");
        },
        [] {
            g_game.lots[22].owner = 1;
            return std::string("lot 22 owned by the town (5): owner 1");
        },
        [] {
            g_game.players[3].stock[3] = -1;
            return std::string("stock >= 0: player 3 goods 14 stock -1");
        },
        [] {
            g_game.players[0].money = -13;
            return std::string("money >= -12: player 0 money -13");
        },
        [] {
            g_game.pinky_pool = 100;
            return std::string("pinky pool in 0..99: pool 100");
        },
        [] {
            g_game.pinky_pool = -1;
            return std::string("pinky pool in 0..99: pool -1");
        },
        [] {
            g_game.pinkies[71].taken = 1;
            return std::string("taken pinkies are in play: pinky 71 is taken but nowhere");
        },
        [] {
            // The record stays taken while the pinky is nowhere; the expected line uses the held
            // pinky's id as it stands after the hand is cleared.
            EXPECT_TRUE(HirePinky());
            ClearHeldPinky();  // dropped without giving its record back
            return "taken pinkies are in play: pinky " + std::to_string(g_game.held_pinky.id) +
                   " is taken but nowhere";
        },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // SetUp runs before each case so the spoils do not pile up and each check yields exactly
        // one line.
        SetUp();
        const std::string expected = cases[i]();
        EXPECT_EQ(checker_.Check(), std::vector<std::string>{expected});
    }
}

TEST_F(Invariants, NamePinkiesByWhereTheyAre) {
    const int id = PutPinkyOnLot(2);
    // Copying lot 2's pinky to lot 8 puts one id in two places, and both places are named.
    g_game.lots[8].pinky = g_game.lots[2].pinky;
    EXPECT_EQ(checker_.Check(), std::vector<std::string>{"pinky ids unique: pinky " + std::to_string(id) +
                                                         " at lot 2 and lot 8"});

    SetUp();
    const int free = PutPinkyOnLot(5);
    // Clearing the taken flag of a pinky at work breaks the reverse rule: a pinky in play must
    // have its record taken.
    g_game.pinkies[static_cast<size_t>(free)].taken = 0;
    EXPECT_EQ(checker_.Check(), std::vector<std::string>{"pinkies in play are taken: pinky " +
                                                         std::to_string(free) + " at lot 5 is not taken"});

    SetUp();
    // An id of 72 is one past the allowed 0..71, and the message locates it as "held".
    g_game.held_pinky = kEmptyLotPinky;
    g_game.held_pinky.id = 72;
    g_game.held_pinky.body = g_game.held_pinky.face = 0;
    EXPECT_EQ(checker_.Check(), std::vector<std::string>{"pinky ids in 0..71: pinky 72 at held"});
}

TEST_F(Invariants, LetTheBoardEventFeeTakeMoneyTo12BelowZero) {
    // -12 is the lowest balance the rule accepts, so every player standing at it produces no
    // message.
    for (Player& player : g_game.players) player.money = -12;
    EXPECT_EQ(checker_.Check(), std::vector<std::string>{});
}

TEST_F(Invariants, ExcuseARecordWhosePinkyAFallingObjectTookEvenAfterTheLotIsRebuilt) {
    const int id = PutPinkyOnLot(30);
    // With the building at -1 and the pinky's body at -1, the pinky's record left taken is
    // excused, and it stays excused after the lot is reset to empty.
    g_game.lots[30].building = -1;
    g_game.lots[30].pinky.body = -1;  // the pinky is gone, its record stays taken
    EXPECT_EQ(checker_.Check(), std::vector<std::string>{});
    g_game.lots[30].pinky = kEmptyLotPinky;
    EXPECT_EQ(checker_.Check(), std::vector<std::string>{});
    // A new game frees the catalogue; a record left taken then is a fault again.
    SetUp();
    g_game.pinkies[static_cast<size_t>(id)].taken = 1;
    EXPECT_EQ(checker_.Check().size(), 1u);
}

TEST_F(Invariants, TakeAContinuedGamesTakenRecordsAsTheSaveHoldsThem) {
    // Records already taken when the continue mode is entered are accepted as the save holds them;
    // only records taken afterwards are reported.
    g_game.pinkies[12].taken = 1;
    checker_.NoteModeEntered(kModeContinue);
    EXPECT_EQ(checker_.Check(), std::vector<std::string>{});
    g_game.pinkies[13].taken = 1;
    EXPECT_EQ(checker_.Check(),
              std::vector<std::string>{"taken pinkies are in play: pinky 13 is taken but nowhere"});
}

TEST_F(Invariants, AreNotCheckedOutsideAGame) {
    // Lot 22 belongs to the town, so owner 0 is a fault, yet it is reported only once a new game
    // is noted; a checker that has seen no mode, and one after a restart, stay silent.
    g_game.lots[22].owner = 0;
    InvariantChecker before_any_game;
    EXPECT_EQ(before_any_game.Check(), std::vector<std::string>{});
    checker_.NoteModeEntered(kModeRestart);
    EXPECT_EQ(checker_.Check(), std::vector<std::string>{});
    checker_.NoteModeEntered(kModeNewGame);
    EXPECT_EQ(checker_.Check().size(), 1u);
}

TEST_F(Invariants, WhatTheRoundSummarySavesForAPersonLoadsAgain) {
    // Distinct colours and a set-up level give a state the round summary can save; with one human
    // player the checker saves it, loads it again and compares.
    for (int p = 0; p < kPlayers; ++p) g_game.players[static_cast<size_t>(p)].colour = p;
    GameLevelSetUp();
    g_game.players[0].human = 1;
    g_game.human_player_count = 1;
    g_current_mode = kModeRoundSummary;
    EXPECT_EQ(checker_.Check(), std::vector<std::string>{});
    // Luck 99 does not come back unchanged from the save, and the message names the player and the
    // value.
    g_game.players[1].luck = 99;
    EXPECT_EQ(checker_.Check(), std::vector<std::string>{"saves load again: player 1 luck 99"});
    // With no human player nothing is saved, so the same bad luck value goes unreported.
    g_game.human_player_count = 0;  // the computer alone: nothing is saved
    g_game.players[0].human = 0;
    EXPECT_EQ(checker_.Check(), std::vector<std::string>{});
    // g_current_mode is global; resetting it keeps the round summary mode from reaching later
    // tests.
    g_current_mode = kModeNone;
}

}  // namespace
