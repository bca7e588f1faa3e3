// The board's lot tiles: each follows its owner's colour, and during a player's turn only that player's
// lots are drawn.
#include "game/widgets/board_view.h"

#include <gtest/gtest.h>

#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/modes/game_modes.h"
#include "game/platform/compositor.h"
#include "game/rules/board.h"
#include "game/rules/game_state.h"
#include "game/rules/lots.h"
#include "game/rules/random.h"
#include "game/tasks/task_list.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/support/game_test_support.h"

namespace {

using test_support::FramePixel;
using test_support::Rgb;

class BoardViewTest : public flow_test::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        EmptyLots();
        for (int p = 0; p < kPlayers; ++p) PlayerRecord(p).colour = p;
        // The player colour tiles as plain squares of the common sheet.
        PutTextureInSlot(kSlotCommon, CreateTexture(test_support::SolidPicture(64, 64, 0xFFFFFFFF)));
        for (int colour = 0; colour < kPlayers; ++colour) DefineSprite(20 + colour, kSlotCommon, 0, 0, 64, 64);
        CreateLotTiles();
    }
    void TearDown() override {
        EmptyTextureSlots();
        FlowTest::TearDown();
    }

    // Whether the middle of lot (column, row) has been drawn on.
    static bool LotShows(int column, int row) { return Rgb(FramePixel(64 + 64 * column, 64 + 64 * row)) != 0; }
};

TEST_F(BoardViewTest, OwnedLotsShowAndVacantOnesDoNot) {
    g_current_mode = kModeLotClaiming;
    SetLotOwner(LotNumber(1, 0), 0);
    SetLotOwner(LotNumber(3, 2), 2);
    SetLotOwner(22, 5);  // the town's lot has no colour tile
    DrawFrame();
    EXPECT_TRUE(LotShows(1, 0));
    EXPECT_TRUE(LotShows(3, 2));
    EXPECT_FALSE(LotShows(0, 0));
    EXPECT_FALSE(LotShows(4, 2));
}

TEST_F(BoardViewTest, DuringATurnOnlyTheCurrentPlayersLotsShow) {
    SetLotOwner(LotNumber(1, 0), 0);
    SetLotOwner(LotNumber(3, 2), 2);
    SetCurrentPlayer(2);
    for (int32_t mode : {kModeBoardWalk, kModeTurnStart, kModeNextTurn, kModeComputerTurn, kModeBoardEvent,
                         kModePause}) {
        g_current_mode = mode;
        DrawFrame();
        EXPECT_FALSE(LotShows(1, 0)) << "mode " << mode;
        EXPECT_TRUE(LotShows(3, 2)) << "mode " << mode;
    }
    g_current_mode = kModeRoundStart;
    DrawFrame();
    EXPECT_TRUE(LotShows(1, 0));
}

TEST_F(BoardViewTest, DrawingTheBoardLeavesTheRandomSourceAlone) {
    g_current_mode = kModeLotClaiming;
    const int lot = LotNumber(2, 1);
    SetLotOwner(lot, 1);
    SetLotBuilding(lot, 13);  // a new building: its output is drawn at random until it is established
    const uint32_t before = RandomState();
    DrawFrame();
    EXPECT_EQ(RandomState(), before);
}

}  // namespace
