// The event spot during a person's turn on the board: where and when it shows, the walker stepping on it,
// and the board event (mode 22) that follows: the fee, the outcome pages and the way back to the board.
#include "game/widgets/event_spot.h"

#include <gtest/gtest.h>

#include <array>

#include "game/graphics/messages.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/tasks/task_list.h"
#include "game/widgets/walker.h"
#include "tests/game/flow/short_messages.h"
#include "tests/game/support/headless_game.h"

namespace {

using test_support::HeadlessGame;

constexpr int kFlowerColumn = 10, kFlowerRow = 5;
constexpr int32_t kFlowerSpot = kFlowerColumn + kTileColumns * kFlowerRow;

Task* FindTask(TaskCallback update) {
    for (Task* task = g_task_head; task != nullptr; task = task->next)
        if (task->on_update == update && task->life > 0) return task;
    return nullptr;
}

// Player 0, a person with money to spare, walks a board of roads with one flower tile; the spot may show.
class EventSpotTest : public HeadlessGame {
  protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        flow_test::UseShortMessages();
        OpenTitleMenu();
        for (Player& p : g_game.players) p.human = 0;
        Player& person = PlayerRecord(0);
        person.human = 1;
        person.money = 100;
        person.stock = {4, 4, 0, 0};
        SetCurrentPlayer(0);
        SetPendingAction(0);
        g_game.income_bonus = 0;
        g_game.tile_map.fill(7);
        g_game.tile_map[kFlowerSpot] = 14;
        g_current_message = -1;
    }
    void TearDown() override {
        Release(Key::Left);
        HeadlessGame::TearDown();
    }

    // The board of a person's turn with the walker at `entry` (pixels).
    static void EnterBoard(MapPoint entry) {
        g_event_spot_switch = 1;
        g_walker_entry = entry;
        RequestMode(kModeBoardWalk);
        ASSERT_GT(StepsUntilMode(kModeBoardWalk, 10), 0);
    }
    static Task* Spawner() {
        for (Task* task = g_task_head; task != nullptr; task = task->next)
            if (task->priority == 400 && task->group == kGroupScene && task->life > 0) return task;
        return nullptr;
    }
    // The keys are player 0's.
    static void Hold(Key key) {
        UseScriptedInput(true);
        SetScriptedKey(key, true);
    }
    static void Release(Key key) { SetScriptedKey(key, false); }
};

// Tile (column, row) of the board walker's tile reckoning as the walker's top-left corner, in pixels.
MapPoint TileCorner(int column, int row) {
    return {16 + 16 * column, 16 + 16 * row};
}

TEST_F(EventSpotTest, TheSpotShowsOnAFlowerTileAndIsPlacedAnewOnlyEvery125Frames) {
    g_game.tile_map[kFlowerSpot + 20] = 16;  // a second flower tile, 20 columns on
    EnterBoard(TileCorner(30, 15));
    Task* spawner = Spawner();
    ASSERT_NE(spawner, nullptr);
    EXPECT_TRUE(g_event_spot == kFlowerSpot || g_event_spot == kFlowerSpot + 20) << g_event_spot;
    EXPECT_EQ(spawner->visible, 1);
    bool both_seen[2] = {false, false};
    for (int frame = 0; frame < 2000; ++frame) {
        const int32_t before = g_event_spot;
        const int32_t age = spawner->age;
        Step();
        ASSERT_TRUE(g_event_spot == kFlowerSpot || g_event_spot == kFlowerSpot + 20) << g_event_spot;
        if (g_event_spot != before) {
            EXPECT_EQ(age % 125, 0) << "moved between two marks";
        }
        both_seen[g_event_spot == kFlowerSpot ? 0 : 1] = true;
    }
    EXPECT_TRUE(both_seen[0] && both_seen[1]);
}

TEST_F(EventSpotTest, NoSpotForAPlayerWhoCarriesSomethingOrHasLittleMoneyOrLittleTimeLeft) {
    struct Case {
        const char* what;
        int32_t money, pending_action, income_bonus;
        bool at_once;  // gone in the next frame rather than at the next 125-frame mark
    };
    const Case cases[] = {
        {"19 money", 19, 0, 0, true},
        {"a pinky carried", 100, 1, 0, true},
        {"a building carried", 100, 12, 0, true},
        {"a bonus above 149", 100, 0, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerRecord(0).money = 100;
        SetPendingAction(0);
        g_game.income_bonus = 149;
        EnterBoard(TileCorner(30, 15));
        ASSERT_EQ(g_event_spot, kFlowerSpot) << "20 money, nothing carried, a bonus of 149: the spot shows";
        PlayerRecord(0).money = c.money;
        SetPendingAction(c.pending_action);
        g_game.income_bonus = c.income_bonus;
        Step();
        if (c.at_once) {
            EXPECT_EQ(g_event_spot, -1);
            EXPECT_EQ(Spawner()->visible, 0);
        } else {
            // Kept until the spawner's next mark (an update at an age divisible by 125).
            while (Spawner()->age % 125 != 0) {
                Step();
                ASSERT_EQ(g_event_spot, kFlowerSpot) << "at age " << Spawner()->age;
            }
            Step();
            EXPECT_EQ(g_event_spot, -1);
        }
        RequestMode(kModeTitle);
        StepsUntilMode(kModeTitle, 10);
    }
}

TEST_F(EventSpotTest, ABoardWithoutFlowerTilesHasNoSpot) {
    g_game.tile_map.fill(7);
    EnterBoard(TileCorner(30, 15));
    Steps(300);
    EXPECT_EQ(g_event_spot, -1);
}

TEST_F(EventSpotTest, TheSpawnerEndsWhenTheSwitchIsCleared) {
    EnterBoard(TileCorner(30, 15));
    ASSERT_NE(Spawner(), nullptr);
    g_event_spot_switch = 0;
    Step();
    EXPECT_EQ(Spawner(), nullptr);
    EXPECT_EQ(g_event_spot, -1);
}

TEST_F(EventSpotTest, TheWalkerStartsTheBoardEventOnAnyOfTheSpotsFourTiles) {
    struct Case {
        int row;  // the row the walker walks left along, from column 13
        bool steps_on_it;
    };
    const Case cases[] = {
        {kFlowerRow - 1, false}, {kFlowerRow, true}, {kFlowerRow + 1, true}, {kFlowerRow + 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EnterBoard(TileCorner(13, c.row));
        ASSERT_EQ(g_event_spot, kFlowerSpot);
        Hold(Key::Left);
        for (int i = 0; i < 100 && g_switch_pending == 0; ++i) Step();
        Release(Key::Left);
        if (c.steps_on_it) {
            const Task* walker = FindTask(WalkerStep);
            ASSERT_NE(walker, nullptr);
            // Its tile column when it stepped on: the spot's right-hand column (11), or just left of it.
            EXPECT_GE(walker->x, 1600 + 1600.0 * (kFlowerColumn + 2) - 2 * 120);
            EXPECT_EQ(g_current_message, 167);
            EXPECT_EQ(g_event_spot_switch, 0);
            EXPECT_EQ(g_event_spot, -1);
            EXPECT_GT(StepsUntilMode(kModeBoardEvent, 10), 0);
        } else {
            EXPECT_EQ(g_switch_pending, 0) << "walked past the spot";
            EXPECT_NE(g_event_spot, -1);
            RequestMode(kModeTitle);
            StepsUntilMode(kModeTitle, 10);
        }
    }
}

// The board event, reached by walking onto the spot.
class BoardEventTest : public EventSpotTest {
  protected:
    void SetUp() override {
        EventSpotTest::SetUp();
        EnterBoard(TileCorner(12, kFlowerRow));
        Hold(Key::Left);
        ASSERT_GT(StepsUntilMode(kModeBoardEvent, 100), 0);
        Release(Key::Left);
    }
};

TEST_F(BoardEventTest, TheBoardStandsStillAndAConfirmFirstFinishesThePageBeingTyped) {
    flow_test::UseShortMessages(60);
    ShowMessageBoxed(167, 360);  // a long first page, still being typed
    const Task* walker = FindTask(WalkerStep);
    ASSERT_NE(walker, nullptr);
    const double x = walker->x;
    Hold(Key::Left);
    Step();
    Press(Key::Space);
    EXPECT_EQ(g_current_mode, kModeBoardEvent);
    EXPECT_EQ(g_current_message, 167);
    EXPECT_EQ(PlayerRecord(0).money, 100);
    EXPECT_EQ(walker->x, x) << "the walker stands still";
}

TEST_F(BoardEventTest, TheFirstPageCostsTwelveAndTurnsToARandomOutcome) {
    Steps(10);  // the short first page is typed
    ASSERT_EQ(g_message_window, nullptr);
    Press(Key::Space);
    EXPECT_EQ(g_current_mode, kModeBoardEvent);
    EXPECT_EQ(PlayerRecord(0).money, 88);
    EXPECT_GE(g_current_message, 168);
    EXPECT_LE(g_current_message, 176);
}

TEST_F(BoardEventTest, AnOutcomePageGivesItsRewardAndTheTurnGoesOnOnTheBoard) {
    struct Case {
        int32_t page;
        int32_t money;
        std::array<int32_t, 4> stock;
    };
    const Case cases[] = {
        {168, 100, {4, 4, 0, 0}}, {169, 105, {4, 4, 0, 0}}, {170, 100, {7, 4, 0, 0}},
        {171, 100, {4, 4, 0, 0}}, {172, 100, {4, 5, 0, 0}}, {173, 100, {4, 7, 0, 0}},
        {174, 100, {5, 4, 0, 0}}, {175, 100, {7, 4, 0, 0}}, {176, 100, {4, 4, 1, 0}},
        {177, 100, {4, 4, 3, 0}},
    };
    Steps(10);
    const int32_t counter = g_mode_frame_counter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        PlayerRecord(0).money = 100;
        PlayerRecord(0).stock = {4, 4, 0, 0};
        g_current_mode = kModeBoardEvent;
        for (int group : {kGroupScene, kGroupOverlay, kGroupSummary}) SetGroupRun(group, 0);
        ShowMessageBoxed(c.page, 360);
        Steps(10);
        Press(Key::Space);
        EXPECT_EQ(g_current_mode, kModeBoardWalk);
        EXPECT_EQ(PlayerRecord(0).money, c.money);
        EXPECT_EQ(PlayerRecord(0).stock, c.stock);
        EXPECT_LT(g_mode_frame_counter, counter) << "the counter is not started anew by an entry";
        for (int group : {kGroupScene, kGroupOverlay, kGroupSummary})
            EXPECT_NE(g_task_groups[group].run, 0) << "group " << group;
        EXPECT_EQ(g_switch_pending, 0);
    }
    const Task* walker = FindTask(WalkerStep);
    ASSERT_NE(walker, nullptr);
    const double x = walker->x;
    Hold(Key::Left);
    Steps(3);
    EXPECT_LT(walker->x, x) << "the walker walks on";
}

TEST_F(BoardEventTest, WithoutAConfirmEachPageWaits241Frames) {
    Steps(10);  // the short first page is typed
    g_mode_frame_counter = 240;
    Step();
    EXPECT_EQ(PlayerRecord(0).money, 100);
    Step();
    EXPECT_EQ(PlayerRecord(0).money, 88);
    EXPECT_EQ(g_current_mode, kModeBoardEvent);
    // The outcome page waits as long (its counter held while the page is typed).
    int frames = 0;
    int32_t counter_seen = 0;
    while (g_current_mode == kModeBoardEvent && frames < 400) {
        counter_seen = g_mode_frame_counter;
        Step();
        ++frames;
    }
    EXPECT_EQ(g_current_mode, kModeBoardWalk);
    EXPECT_EQ(counter_seen, 241) << "left in the first frame the counter reached 241";
    EXPECT_GT(frames, 230);
}

}  // namespace
