// Lot claiming: the cursor's pace on the 100-ms ticks, its skipping of owned lots, and who wins a lot.
#include "game/scenes/lot_claiming.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/modes/timer_ticks.h"
#include "game/rules/economy.h"
#include "game/rules/game_state.h"
#include "game/rules/lots.h"
#include "game/tasks/task_list.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

class LotClaimingTest : public flow_test::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        RestartGameState(1);
        for (Lot& lot : g_game.lots) lot.owner = -1;
        SetLotOwner(22, 5);
        ComputeRanking();
        g_fade_task = nullptr;
        g_current_mode = kModeLotClaiming;
        std::memset(g_held, 0, sizeof g_held);
        CreateClaimCursor();
        cursor_ = g_task_head;
        while (cursor_ != nullptr && cursor_->on_update == KeepAlive) cursor_ = cursor_->next;
        ASSERT_NE(cursor_, nullptr);
    }
    // One frame in which the 100-ms timer has (or has not) fired.
    static void Frame(bool tick) {
        if (tick) MarkTimerTick(kTenthTimerId);
        RunTasks();
    }
    // Frames with a tick each until the cursor has moved `moves` times.
    static void Moves(int moves) {
        for (int i = 0; i < 3 * moves; ++i) Frame(true);
    }
    static bool CursorExists() {
        for (Task* task = g_task_head; task != nullptr; task = task->next) {
            if (task->group == kGroupScene && task->sprite == 24) return true;
        }
        return false;
    }
    // The cursor asks for the first turn; the switch is carried out in the same task pass.
    static bool FirstTurnAsked() { return g_current_mode == kModeFirstTurn; }

    Task* cursor_ = nullptr;
};

TEST_F(LotClaimingTest, CursorMovesEveryThirdTickAndReachesLotZeroOnTheEighthMove) {
    EXPECT_EQ(cursor_->visible, 0);
    Frame(true);
    Frame(false);  // no tick, no count
    Frame(true);
    EXPECT_EQ(cursor_->w0, -8.0);
    Frame(true);
    EXPECT_EQ(cursor_->w0, -7.0);
    EXPECT_EQ(g_claim_cursor_lot, -7);
    Moves(7);
    EXPECT_EQ(g_claim_cursor_lot, 0);
    EXPECT_EQ(cursor_->x, 3200);
    EXPECT_EQ(cursor_->y, 3200);
    EXPECT_EQ(cursor_->visible, 1);
}

TEST_F(LotClaimingTest, OwnedLotsArePassedOverInOneMoveAndTheEndAsksForTheFirstTurn) {
    for (int lot : {0, 1, 2, 9}) SetLotOwner(lot, 1);
    Moves(8);
    EXPECT_EQ(g_claim_cursor_lot, 3);
    Moves(18);  // 4..8, 10..21, then 23: the town's lot 22 is skipped too
    EXPECT_EQ(g_claim_cursor_lot, 23);
    for (int lot = 24; lot < kLots; ++lot) SetLotOwner(lot, 2);
    Moves(1);
    EXPECT_EQ(g_claim_cursor_lot, -1);
    EXPECT_FALSE(CursorExists());
    EXPECT_TRUE(FirstTurnAsked());
}

TEST_F(LotClaimingTest, WithEveryLotOwnedTheCursorNeverShows) {
    for (int lot = 0; lot < kLots; ++lot) SetLotOwner(lot, lot == 22 ? 5 : 0);
    Moves(7);
    EXPECT_LT(cursor_->x, 0) << "still off the board";
    EXPECT_FALSE(FirstTurnAsked());
    Moves(1);
    EXPECT_EQ(g_claim_cursor_lot, -1);
    EXPECT_FALSE(CursorExists());
    EXPECT_TRUE(FirstTurnAsked());
}

TEST_F(LotClaimingTest, TicksDuringAFadeAreLostButTheLastIsKept) {
    Task fade{};
    g_fade_task = &fade;
    for (int i = 0; i < 20; ++i) Frame(true);
    g_fade_task = nullptr;
    EXPECT_EQ(cursor_->w0, -8.0);
    EXPECT_EQ(g_tick_100ms, 1);
    Frame(false);
    Frame(true);
    Frame(true);
    EXPECT_EQ(cursor_->w0, -7.0) << "the remembered tick and two new ones";
}

TEST_F(LotClaimingTest, TheLowestRankedOfThoseWhoWantALotGetsIt) {
    for (int p = 0; p < kPlayers; ++p) PlayerRecord(p).human = 1;
    const int32_t money[kPlayers] = {100, 10, 200, 5000};  // ranks: 3, 2, 0, 1
    for (int p = 0; p < kPlayers; ++p) PlayerRecord(p).money = money[p];
    ComputeRanking();
    ASSERT_EQ(PlayerAtRank(3), 1);
    Moves(8);
    ASSERT_EQ(g_claim_cursor_lot, 0);
    g_held[3][kConfirm] = 1;
    g_held[1][kConfirm] = 1;
    LotClaimingStep(ModeInput{});
    EXPECT_EQ(LotOwner(0), 1);
    EXPECT_EQ(Confirmed(1), 1);
    EXPECT_EQ(Confirmed(3), 0);

    // The next lot goes to the other one still holding; a player who has claimed claims no more.
    Moves(1);
    LotClaimingStep(ModeInput{});
    EXPECT_EQ(LotOwner(1), 3);
    Moves(1);
    LotClaimingStep(ModeInput{});
    EXPECT_EQ(LotOwner(2), -1);
}

TEST_F(LotClaimingTest, NobodyClaimsOffTheBoard) {
    PlayerRecord(0).human = 1;
    g_held[0][kConfirm] = 1;
    Moves(3);
    LotClaimingStep(ModeInput{});
    EXPECT_EQ(Confirmed(0), 0);
}

}  // namespace
