// The walker: how held buttons become a direction, its pace on the board's tiles, the edges, the way
// into the street, and a street door that acts once per bump.
#include "game/widgets/walker.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/graphics/startup_sprites.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/board.h"
#include "game/rules/game_state.h"
#include "game/scenes/street.h"
#include "game/tasks/task_list.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

class WalkerTest : public flow_test::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        DefineStartUpSprites();
        g_fade_task = nullptr;
        g_current_mode = kModeBoardWalk;
        g_street_view = 0;
        ClearCollisionMap();
        std::memset(g_held, 0, sizeof g_held);
        SetCurrentPlayer(0);
        g_game.tile_map.fill(7);  // a road everywhere
    }
    void TearDown() override {
        std::memset(g_held, 0, sizeof g_held);
        g_street_view = 0;
        ClearCollisionMap();
        FlowTest::TearDown();
    }

    Task* WalkerAt(int x, int y) {
        g_walker_entry = {x, y};
        Task* walker = CreateWalker(0);
        EXPECT_NE(walker, nullptr);
        return walker;
    }
    static void Hold(std::initializer_list<PlayerButton> buttons) {
        std::memset(g_held, 0, sizeof g_held);
        for (PlayerButton b : buttons) g_held[0][b] = 1;
    }
};

TEST(WalkDirectionTest, OppositeButtonsCancelOnTheirAxisOnly) {
    struct Case {
        std::initializer_list<PlayerButton> held;
        int direction;
    };
    const Case cases[] = {
        {{}, 0},
        {{kLeft, kRight}, 0},
        {{kUp, kDown}, 0},
        {{kLeft, kRight, kUp}, 8},
        {{kLeft, kRight, kDown}, 2},
        {{kUp, kDown, kLeft}, 4},
        {{kUp, kDown, kRight}, 6},
        {{kLeft, kDown}, 1},
        {{kRight, kDown}, 3},
        {{kLeft, kUp}, 7},
        {{kRight, kUp}, 9},
    };
    for (const Case& c : cases) {
        int32_t held[kButtons] = {};
        for (PlayerButton b : c.held) held[b] = 1;
        double facing = 0;
        EXPECT_EQ(WalkDirection(held, facing), c.direction) << "case with direction " << c.direction;
    }
}

TEST_F(WalkerTest, PaceOnTheBoardFollowsTheTile) {
    struct Case {
        int32_t tile;
        double step;  // hundredths of a pixel a frame
    };
    // Tiles 6..11 1.2 pixels; elsewhere 12 × (10 - |10 - t|), at least 0.3.
    const Case cases[] = {{6, 120}, {11, 120}, {0, 30}, {20, 30}, {5, 60}, {12, 96}, {16, 48}};
    for (const Case& c : cases) {
        g_game.tile_map.fill(c.tile);
        Task* walker = WalkerAt(100, 300);
        Hold({kRight});
        RunTasks();
        EXPECT_DOUBLE_EQ(walker->x, 10000 + c.step) << "tile " << c.tile;
        Hold({kRight, kDown});  // a diagonal step moves the full pace on both axes
        RunTasks();
        EXPECT_DOUBLE_EQ(walker->x, 10000 + 2 * c.step) << "tile " << c.tile;
        EXPECT_DOUBLE_EQ(walker->y, 30000 + c.step) << "tile " << c.tile;
        KillGroups();
    }
}

TEST_F(WalkerTest, ADiagonalAgainstAnEdgeStopsTheWholeMove) {
    Task* walker = WalkerAt(24, 300);
    Hold({kLeft, kUp});
    RunTasks();
    EXPECT_DOUBLE_EQ(walker->x, 2400);
    EXPECT_DOUBLE_EQ(walker->y, 30000);
    EXPECT_EQ(walker->w0, 0);
    Hold({kUp});  // straight up still goes
    RunTasks();
    EXPECT_DOUBLE_EQ(walker->y, 30000 - 120);

    Task* low = WalkerAt(100, 329);
    Hold({kRight, kDown});
    RunTasks();
    EXPECT_DOUBLE_EQ(low->x, 10000);
    EXPECT_DOUBLE_EQ(low->y, 32900);
}

TEST_F(WalkerTest, TheAvatarFollowsTheBoardWalker) {
    Task* walker = WalkerAt(100, 300);
    Hold({kDown});
    RunTasks();
    const MapPoint avatar = AvatarPosition(0);
    // The half-size figure is 24 × 32 pixels; its half is added to the position in hundredths.
    EXPECT_EQ(avatar.x, 10000 + 12);
    EXPECT_EQ(avatar.y, 30120 + 16);
    EXPECT_EQ(walker->sprite, 101 + 15 + 3 * PlayerRecord(0).character);
}

TEST_F(WalkerTest, WalkingIntoTheCentralBuildingEntersTheStreetFromThatSide) {
    struct Case {
        std::initializer_list<PlayerButton> held;
        MapPoint entry;
    };
    const Case cases[] = {{{kLeft}, {512, 160}}, {{kRight, kUp}, {80, 160}}, {{kDown}, {288, 160}}};
    for (const Case& c : cases) {
        WalkerAt(288, 160);  // tile (17, 9), inside the building
        Hold(c.held);
        RunTasks();
        EXPECT_EQ(g_current_mode, kModeStreet);
        EXPECT_EQ(g_walker_entry.x, c.entry.x);
        EXPECT_EQ(g_walker_entry.y, c.entry.y);
        g_current_mode = kModeBoardWalk;
        g_street_view = 0;
        KillGroup(kGroupSystem);
        KillGroups();
        ResetTaskGroups();  // the street's layout stopped the board's group
    }
}

// In the street, under the pinky office's door (tile columns 25..29).
class StreetWalkerTest : public WalkerTest {
  protected:
    void SetUp() override {
        WalkerTest::SetUp();
        g_current_mode = kModeStreet;
        g_street_view = 1;
        CreateStreetScene();
        g_game.market.price[2] = 50;  // a pinky costs 100
        g_game.pinky_pool = 5;
        PlayerRecord(0).money = 300;
        SetPendingAction(0);
        walker_ = WalkerAt(448, 200);
    }
    void WalkDown(int frames) {
        Hold({kDown});
        for (int i = 0; i < frames; ++i) RunTasks();
    }
    Task* walker_ = nullptr;
};

TEST_F(StreetWalkerTest, TheStreetEndsLeadBackToTheBoardBesideTheBuilding) {
    walker_->x = 6300;
    Hold({kLeft});
    RunTasks();
    EXPECT_EQ(g_current_mode, kModeBoardWalk);
    EXPECT_EQ(g_walker_entry.x, 288 + 48 / 4 - 48);
    EXPECT_EQ(g_walker_entry.y, 160 + 64 / 2);
}

TEST_F(StreetWalkerTest, ADoorActsOnceWhileTheWalkerKeepsBumpingIt) {
    WalkDown(60);  // reaches the office wall and keeps pushing against it
    EXPECT_EQ(PendingAction(), 1) << "a pinky was hired";
    EXPECT_EQ(PlayerRecord(0).money, 200);
    EXPECT_EQ(g_game.pinky_pool, 4);
    EXPECT_EQ(g_last_door, kDoorPinkyOffice);

    // One free step away re-arms the door: the next bump gives the pinky back for half its price.
    Hold({kUp});
    RunTasks();
    EXPECT_EQ(g_last_door, -1);
    WalkDown(5);
    EXPECT_EQ(PendingAction(), 0);
    EXPECT_EQ(PlayerRecord(0).money, 250);
    EXPECT_EQ(g_game.pinky_pool, 5);
}

}  // namespace
