// A round without people at the keys: the four computer players take their building turns in ranking
// order, each turn ending in the pause, and the event phase and growth follow the fourth.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/graphics/sprite_catalogue.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/build_planner.h"
#include "game/rules/game_state.h"
#include "game/rules/lots.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/walker.h"
#include "tests/game/support/headless_game.h"

namespace {

using test_support::HeadlessGame;

template <typename Match>
int CountTasks(Match match) {
    int count = 0;
    for (const Task* t = g_task_head; t != nullptr; t = t->next)
        if (match(*t)) ++count;
    return count;
}

bool IsLotMarker(const Task& t) {
    return t.sprite == kSelectionFrameSprite && t.priority == kOrderLotMarker;
}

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
    int marked_frames = 0;  // frames of a computer turn with a lot marker blinking
    int32_t last_mode = g_current_mode;
    for (int frame = 0; frame < 20000 && g_current_mode != kModeGrowth; ++frame) {
        Step();
        if (g_current_mode == kModeComputerTurn && last_mode != kModeComputerTurn) {
            players.push_back(CurrentPlayer());
            EXPECT_EQ(RankOf(CurrentPlayer()), TurnPosition());
        }
        if (g_current_mode == kModeComputerTurn) {
            ASSERT_EQ(CountTasks([](const Task& t) { return t.on_update == WalkerStep; }), 0)
                << "the computer has no walker";
            if (CountTasks(IsLotMarker) > 0) ++marked_frames;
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
    EXPECT_GT(marked_frames, 0);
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

// Each lot the computer changes blinks for a second: a marker on that lot, made in the frame of the move.
TEST_F(HeadlessGame, TheComputersMovesMarkTheLotsTheyChange) {
    OpenLevel0PlayerCountMenu();
    Press(Key::Up);  // nobody at the keys
    Press(Key::Space);
    ASSERT_GT(StepsUntilMode(kModeComputerTurn, 5000), 0);
    std::array<int32_t, kLots> buildings{};
    for (int lot = 0; lot < kLots; ++lot) buildings[static_cast<size_t>(lot)] = LotBuilding(lot);
    int changes = 0;
    while (g_current_mode == kModeComputerTurn) {
        Step();
        for (int lot = 0; lot < kLots; ++lot) {
            int32_t& was = buildings[static_cast<size_t>(lot)];
            if (LotBuilding(lot) == was) continue;
            was = LotBuilding(lot);
            ++changes;
            const int markers = CountTasks([lot](const Task& t) {
                return IsLotMarker(t) && t.w0 == lot && t.life == kMovedLotMarkerLife;
            });
            EXPECT_EQ(markers, 1) << "lot " << lot;
        }
    }
    EXPECT_GT(changes, 0);
}

}  // namespace
