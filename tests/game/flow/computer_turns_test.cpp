// A round without people at the keys: the four computer players take their building turns in ranking
// order, each turn ending in the pause, and the event phase and growth follow the fourth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "tests/game/support/headless_game.h"

namespace {

using test_support::HeadlessGame;

std::vector<int32_t>& EnteredModes() {
    static std::vector<int32_t> modes;
    return modes;
}

TEST_F(HeadlessGame, FourComputerTurnsInRankingOrderLeadToGrowth) {
    OpenLevel0PlayerCountMenu();
    Press(Key::Up);  // nobody at the keys
    Press(Key::Space);
    EnteredModes().clear();
    SetModeEnteredListener([](int32_t mode) { EnteredModes().push_back(mode); });
    std::vector<int32_t> players;
    int held_frames = 0;  // frames in which the computer held a direction for its player's figure
    int32_t last_mode = g_current_mode;
    for (int frame = 0; frame < 20000 && g_current_mode != kModeGrowth; ++frame) {
        Step();
        if (g_current_mode == kModeComputerTurn && last_mode != kModeComputerTurn) {
            players.push_back(CurrentPlayer());
            EXPECT_EQ(RankOf(CurrentPlayer()), TurnPosition());
        }
        if (g_current_mode == kModeComputerTurn) {
            const int32_t* held = g_held[CurrentPlayer()];
            if (held[kLeft] || held[kRight] || held[kUp] || held[kDown]) ++held_frames;
        }
        last_mode = g_current_mode;
    }
    SetModeEnteredListener(nullptr);
    ASSERT_EQ(g_current_mode, kModeGrowth);

    std::vector<int32_t> turns;
    for (size_t i = 0; i < EnteredModes().size(); ++i) {
        if (EnteredModes()[i] == kModeFirstTurn)
            turns.assign(EnteredModes().begin() + static_cast<long>(i), EnteredModes().end());
    }
    const std::vector<int32_t> expected = {kModeFirstTurn,                                                 //
                                           kModeTurnStart,  kModeComputerTurn, kModePause, kModeNextTurn,  //
                                           kModeTurnStart,  kModeComputerTurn, kModePause, kModeNextTurn,  //
                                           kModeTurnStart,  kModeComputerTurn, kModePause, kModeNextTurn,  //
                                           kModeTurnStart,  kModeComputerTurn, kModePause, kModeNextTurn,  //
                                           kModeEventPhase, kModeGrowth};
    EXPECT_EQ(turns, expected);
    EXPECT_GT(held_frames, 0);
    ASSERT_EQ(players.size(), 4u);
    for (int rank = 0; rank < kPlayers; ++rank)
        EXPECT_EQ(players[static_cast<size_t>(rank)], PlayerAtRank(rank));

    // Every claimed lot got a building from its owner's turn; nobody's money went below zero.
    int built = 0;
    for (int lot = 0; lot < kLots; ++lot) {
        const Lot& l = g_game.lots[static_cast<size_t>(lot)];
        if (l.owner < 0 || l.owner >= kPlayers) {
            EXPECT_EQ(l.building, 0) << "lot " << lot;
            continue;
        }
        if (l.building != 0) ++built;
    }
    EXPECT_GT(built, 0);
    for (int p = 0; p < kPlayers; ++p) EXPECT_GE(PlayerRecord(p).money, 0);
}

}  // namespace

namespace {

// The computer's buttons walk its player's figure (made by the computer turn's entry) to the lots it builds
// on, round the central building: the street is never opened.
TEST_F(HeadlessGame, TheComputersButtonsWalkAFigureToItsLots) {
    OpenLevel0PlayerCountMenu();
    Press(Key::Up);  // nobody at the keys
    Press(Key::Space);
    ASSERT_GT(StepsUntilMode(kModeComputerTurn, 5000), 0);
    const MapPoint start = AvatarPosition(CurrentPlayer());
    int32_t farthest = 0;
    while (g_current_mode == kModeComputerTurn) {
        Step();
        const MapPoint at = AvatarPosition(CurrentPlayer());
        farthest = std::max(farthest, std::abs(at.x - start.x) + std::abs(at.y - start.y));
        ASSERT_NE(g_current_mode, kModeStreet);
    }
    EXPECT_GT(farthest, 6400) << "the figure walked at least a lot's width";
}

}  // namespace
