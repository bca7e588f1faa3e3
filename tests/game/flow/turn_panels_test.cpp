// The panels of a turn: the timer's pace by scene and its end (a carried pinky goes back unpaid), the
// banner's line, the status window's plate, face and carried pinky, and the status bar's lines.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/modes/game_modes.h"
#include "game/platform/compositor.h"
#include "game/rules/game_state.h"
#include "game/rules/pinky_catalogue.h"
#include "game/tasks/task_list.h"
#include "game/widgets/status_bar.h"
#include "game/widgets/status_window.h"
#include "game/widgets/turn_banner.h"
#include "game/widgets/turn_popups.h"
#include "game/widgets/turn_timer.h"
#include "game/widgets/walker.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/support/game_test_support.h"

namespace {

using test_support::ChangedBox;
using test_support::FramePixel;
using test_support::Rgb;

// The timer's tests run it outside the system group, which stands still, so a requested mode switch
// waits there to be read.
constexpr int32_t kTimerGroup = kGroupOverlay;

// Held mode switches stay readable through RequestedMode. Player p gets colour p and character p +
// 1, so the current player 1 is character 2, which the face sprite test checks as 2 * 96.
class TurnPanelsTest : public flow_test::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        HoldModeSwitches();
        for (int p = 0; p < kPlayers; ++p) {
            PlayerRecord(p).colour = p;
            PlayerRecord(p).character = p + 1;
        }
        SetCurrentPlayer(1);
        g_game.held_pinky = kEmptyLotPinky;
        g_current_mode = kModeBoardWalk;
        g_street_view = 0;
        g_return_mode = 0;
    }
    // Empties the texture slots that WhiteSprite and the status window test fill, so no sheet
    // carries over into the next test.
    void TearDown() override {
        EmptyTextureSlots();
        g_current_mode = kModeNone;
        g_street_view = 0;
        FlowTest::TearDown();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunTasks();
    }
    // Compares pointers only and never dereferences `wanted`, so it can tell whether a task has
    // been unlinked from the list.
    static bool Alive(const Task* wanted) {
        for (const Task* t = g_task_head; t != nullptr; t = t->next) {
            if (t == wanted) return true;
        }
        return false;
    }
    static int Count(int32_t group, int32_t priority) {
        int n = 0;
        for (const Task* t = g_task_head; t != nullptr; t = t->next)
            n += t->group == group && t->priority == priority;
        return n;
    }
    // Solid white sprites of the given size on the common sheet.
    static void WhiteSprite(int32_t sprite, int32_t width, int32_t height) {
        // The 256 by 256 white sheet is made only on the first call; later calls only define
        // another sprite on it.
        if (TextureInSlot(kSlotCommon) == nullptr) {
            PutTextureInSlot(kSlotCommon, CreateTexture(test_support::SolidPicture(256, 256, 0xFFFFFFFF)));
        }
        DefineSprite(sprite, kSlotCommon, 0, 0, width, height);
    }
};

TEST_F(TurnPanelsTest, TimerPaceByScene) {
    struct Case {
        int32_t mode;
        int frames;
        double time_left;
    };
    // The first update ticks at once; then a unit every 6 frames in the street, every 3 on the board.
    const Case cases[] = {
        {kModeStreet, 60, 490.0}, {kModeBoardWalk, 30, 490.0}, {kModeBoardEvent, 30, 500.0}};
    // Worked numbers: in the street, 60 frames give ticks at frames 0, 6 … 54, which is 10 units,
    // so 500 becomes 490. On the board, ticks every 3 frames give the same 10 in 30 frames. During
    // a board event the time stays at 500. The income bonus tracks half the time left.
    for (const Case& c : cases) {
        // Clears the previous case's timer so that it does not keep ticking alongside the new one.
        KillGroups();
        g_current_mode = c.mode;
        Task* timer = CreateTurnTimer(kTimerGroup);
        ASSERT_NE(timer, nullptr);
        Frames(c.frames);
        EXPECT_EQ(timer->w2, c.time_left) << c.mode;
        EXPECT_EQ(g_game.income_bonus, static_cast<int32_t>(c.time_left / 2)) << c.mode;
    }
    // Any other scene ends the timer quietly.
    g_current_mode = kModeNextTurn;
    // Priority 120 is the timer. On an unrelated scene it removes itself without requesting any
    // mode, unlike running out of time, which requests a pause.
    Frames(5);
    EXPECT_EQ(Count(kTimerGroup, 120), 0);
    EXPECT_EQ(RequestedMode(), -1);
}

TEST_F(TurnPanelsTest, ShortOfGoods11TheTurnIsShorter) {
    PlayerRecord(1).stock[0] = 0;
    PlayerRecord(1).demand[0] = 3.0;
    // The full turn is 500, so the shortened turn follows the same (stock + 1) / (demand + 1)
    // ratio as the action budget.
    EXPECT_EQ(CreateTurnTimer(kTimerGroup)->w2, 125.0) << "(0 + 1) / (3 + 1) of 500";
    PlayerRecord(1).stock[0] = 3;
    EXPECT_EQ(CreateTurnTimer(kTimerGroup)->w2, kFullTurnTime);
}

TEST_F(TurnPanelsTest, TimeUpGivesTheCarriedPinkyBackUnpaidAndEndsTheTurn) {
    Pinky carried = kBuiltInPinkies[5];
    carried.taken = 1;
    // Both the catalogue record and the held copy are marked taken, so freeing the record at
    // time-up can be seen.
    g_game.pinkies[5].taken = 1;
    SetHeldPinky(carried);
    SetPendingAction(1);
    g_game.pinky_pool = 3;
    PlayerRecord(1).money = 70;
    SetAvatarPosition(1, 30000, 12000);
    Task* timer = CreateTurnTimer(kTimerGroup);
    // One unit left: frame 1 ticks to 0, frames 2 and 3 wait, and frame 4 ticks past 0 and ends
    // the turn.
    timer->w2 = 1.0;
    Frames(3);  // the tick to 0, then two frames' wait
    EXPECT_TRUE(Alive(timer));
    EXPECT_EQ(RequestedMode(), -1);
    Frames(1);  // the tick past 0
    EXPECT_FALSE(Alive(timer));
    EXPECT_EQ(RequestedMode(), kModePause);
    EXPECT_EQ(g_return_mode, kModeNextTurn);
    EXPECT_EQ(g_game.pinkies[5].taken, 0);
    EXPECT_EQ(g_game.pinky_pool, 4);
    EXPECT_EQ(PendingAction(), 0);
    EXPECT_EQ(HeldPinky().body, -1);
    EXPECT_EQ(PlayerRecord(1).money, 70) << "no refund";
    // On the board the time-up window and the walker go to the scene group; in the street they go
    // to the panel group, as the next test checks.
    EXPECT_EQ(Count(kGroupScene, 130), 1) << "the time-up window, on the board";
    ASSERT_EQ(Count(kGroupScene, 101), 1) << "the pinky walking off";
    // The assertion above guarantees a task at priority 101 exists, so this search ends.
    const Task* walker = g_task_head;
    while (walker->priority != 101) walker = walker->next;
    EXPECT_EQ(walker->y, 12000);
    EXPECT_EQ(walker->scale_x, 0.5);
    EXPECT_EQ(walker->x, 30000);
    // x 30000 is at most 32000, which the next test shows is the limit for walking right on the
    // board.
    EXPECT_GT(walker->w0, 0) << "from x 300 px it walks right";
}

TEST_F(TurnPanelsTest, TimeUpWithNothingCarriedOnlyShowsTheWindow) {
    g_current_mode = kModeStreet;
    g_street_view = 1;
    g_game.pinky_pool = 3;
    CreateTurnTimer(kTimerGroup)->w2 = 0.0;
    Frames(1);
    EXPECT_EQ(RequestedMode(), kModePause);
    EXPECT_EQ(g_game.pinky_pool, 3);
    EXPECT_EQ(Count(kGroupPanel, 130), 1) << "the time-up window, in the street";
    EXPECT_EQ(Count(kGroupPanel, 101) + Count(kGroupScene, 101), 0);
}

TEST_F(TurnPanelsTest, AWalkingOffPinkyHeadsForTheNearerEdge) {
    struct Case {
        int32_t mode, x;
        double speed;
    };
    // On the board x 32000 walks right at 50 and 32001 walks left at -50. In the street x 100
    // walks right at 100, twice the board's speed.
    const Case cases[] = {
        {kModeBoardWalk, 32000, 50.0}, {kModeBoardWalk, 32001, -50.0}, {kModeStreet, 100, 100.0}};
    Pinky pinky = kBuiltInPinkies[3];
    for (const Case& c : cases) {
        KillGroups();
        g_street_view = c.mode == kModeStreet ? 1 : 0;
        WalkOffPinky(c.x, 5000, pinky);
        ASSERT_NE(g_task_head, nullptr);
        EXPECT_EQ(g_task_head->w0, c.speed) << c.x;
    }
    KillGroups();
    // A body of -1 means no pinky, and WalkOffPinky then creates no task at all.
    pinky.body = -1;
    WalkOffPinky(100, 5000, pinky);
    EXPECT_EQ(g_task_head, nullptr) << "no pinky, nobody walks";
}

TEST_F(TurnPanelsTest, BannerLineIsCentredAndNamesThePersonsLabel) {
    // Three widths of white sprites: 40 for 300 to 303, 80 for 305 to 309 and 60 for 310.
    for (int32_t s = 300; s < 304; ++s) WhiteSprite(s, 40, 16);
    for (int32_t s = 305; s < 310; ++s) WhiteSprite(s, 80, 16);
    WhiteSprite(310, 60, 16);
    CreateTurnBanner();
    DrawFrame();
    // 40 + 16 + 80 + 16 + 60 wide for a computer player the label is left out.
    EXPECT_EQ(ChangedBox(0), (test_support::Box{234, 352, 390, 368})) << "computer";
    PlayerRecord(1).human = 1;
    DrawFrame();
    // The person's box runs from 214 to 426, which is 212 wide, exactly 40 + 16 + 80 + 16 + 60,
    // and centred on x 320. The computer player's box is 56 narrower.
    EXPECT_EQ(ChangedBox(0), (test_support::Box{214, 352, 426, 368})) << "person";
}

TEST_F(TurnPanelsTest, StatusWindowShowsPlateFaceAndTheCarriedPinky) {
    // The faces sheet is 480 wide, room for five 96-pixel faces.
    PutTextureInSlot(kSlotFaces, CreateTexture(test_support::SolidPicture(480, 96, 0xFFFFFFFF)));
    PutTextureInSlot(kSlotPinkies, CreateTexture(test_support::SolidPicture(480, 400, 0xFFFFFFFF)));
    WhiteSprite(281, 1, 1);
    CreateStatusWindow(kGroupPanel, 32, 360, 1);
    DrawFrame();
    const uint32_t plate = Rgb(FramePixel(33, 361));
    // A plate pixel with a raised red channel and no green or blue is player 1's colour blended
    // over the frame.
    EXPECT_GT(plate >> 16 & 0xFF, 0x60u) << "player 1 is red, at half opacity";
    EXPECT_EQ(plate & 0xFFFF, 0u);
    EXPECT_EQ(Rgb(FramePixel(60, 400)), 0xFFFFFFu) << "the face at (40, 368)";
    // Matching the plate pixel means nothing is drawn over the plate at this spot until a pinky is
    // carried.
    EXPECT_EQ(FramePixel(268, 420), FramePixel(33, 361)) << "nothing carried";
    EXPECT_EQ(g_sprites[202].left, 2 * 96) << "character 2's face";

    Pinky carried = kBuiltInPinkies[5];
    carried.body = 1;
    carried.face = 12;
    SetHeldPinky(carried);
    SetPendingAction(1);
    DrawFrame();
    EXPECT_EQ(Rgb(FramePixel(268, 420)), 0xFFFFFFu) << "the carried pinky at (252, 392)";
}

TEST_F(TurnPanelsTest, StatusBarLinesByModeAndAction) {
    struct Case {
        int32_t mode, action, caption, hint, second, offset;
    };
    // Each case gives a mode, a pending action and the expected message numbers, with -1 meaning
    // the line is absent. Only goods bidding and the lot auction shift the hint by 8.
    const Case cases[] = {
        {kModeStreet, 0, 361, 321, -1, 0},       {kModeStreet, 1, 361, 322, -1, 0},
        {kModeStreet, 13, 361, 333, -1, 0},      {kModeStreet, 24, 361, -1, -1, 0},
        {kModeBoardWalk, 24, 361, 416, -1, 0},   {kModeBoardEvent, 21, 361, 405, -1, 0},
        {kModeBoardWalk, 1, 361, -1, -1, 0},     {kModeGrowth, 0, 362, -1, -1, 0},
        {kModeHarvest, 0, 363, -1, -1, 0},       {kModeGoodsAuction, 0, 364, 350, 351, 0},
        {kModeGoodsBidding, 0, 364, 352, -1, 8}, {kModeLotAuction, 0, 360, 415, -1, 8},
    };
    for (const Case& c : cases) {
        const auto lines = StatusBarLinesFor(c.mode, c.action);
        ASSERT_TRUE(lines.has_value()) << c.mode;
        EXPECT_EQ(lines->caption, c.caption) << c.mode << " " << c.action;
        EXPECT_EQ(lines->hint, c.hint) << c.mode << " " << c.action;
        EXPECT_EQ(lines->second_hint, c.second) << c.mode << " " << c.action;
        EXPECT_EQ(lines->hint_offset, c.offset) << c.mode << " " << c.action;
    }
    // The title and the pause have no status bar lines at all.
    EXPECT_FALSE(StatusBarLinesFor(kModeTitle, 0).has_value());
    EXPECT_FALSE(StatusBarLinesFor(kModePause, 0).has_value());
}

}  // namespace
