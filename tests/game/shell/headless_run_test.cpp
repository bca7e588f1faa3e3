// The whole program path on the frame buffer alone, on a virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/graphics/display.h"
#include "game/modes/frame_driver.h"
#include "game/modes/timer_ticks.h"
#include "game/platform/clock.h"
#include "game/platform/window.h"
#include "game/shell/shell.h"
#include "game/tasks/task_list.h"

namespace {

uint32_t g_virtual_ms = 5000;
const ClockSource kVirtualClock{[] { return g_virtual_ms; }, [](uint32_t ms) { g_virtual_ms += ms; },
                                [] { return 1u; }};

int g_updates = 0;

TEST(HeadlessRun, LoopRunsFramesTicksTimersAndEndsWithExitCodeZero) {
    SetClockSource(&kVirtualClock);
    StartOptions options;
    options.headless = true;
    ASSERT_TRUE(StartGame(options));
    ASSERT_EQ(g_started, 1);
    SetWindowTimer(kSecondTimerId, 1000);
    SetWindowTimer(kTenthTimerId, 100);
    SetGroupRun(1, 1);
    ASSERT_EQ(CreateTask(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 100000, 0), 1);
    g_last_task->on_update = [](Task*) { ++g_updates; };

    // Each turn sleeps 1 ms twice: 500 turns are one virtual second.
    int exit_code = -1;
    g_frame_clock = g_virtual_ms;
    for (int turn = 0; turn < 510; ++turn) ASSERT_TRUE(RunMessageLoopTurn(exit_code));
    EXPECT_EQ(g_tick_1000ms, 1);
    EXPECT_EQ(g_tick_100ms, 1);
    // A frame every 18 ms (nine 2-ms turns; 16 ms is not enough), less the turns spent on timer messages.
    EXPECT_GE(g_updates, 50);
    EXPECT_LE(g_updates, 57);

    DestroyMainWindow();  // what the close box leads to
    while (RunMessageLoopTurn(exit_code)) {
    }
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(g_task_count, 0);  // the shutdown killed the task groups
    SetClockSource(nullptr);
}

// The settings show once the window is made and are awaited after the game got ready: "終了" ends the
// program through the loop without starting the game, "ゲーム開始" starts it.
std::vector<std::string> g_prompt_steps;
int g_prompt_choice = 0;

TEST(HeadlessRun, TheSettingsShowBeforeTheGameGetsReadyAndTheirChoiceDecides) {
    const SettingsPrompt prompt{
        [] { g_prompt_steps.push_back(MainWindowExists() ? "shown, window made" : "shown"); },
        [] {
            g_prompt_steps.push_back(PresentedFrames() == 0 ? "awaited" : "awaited late");
            return g_prompt_choice;
        }};
    for (int choice : {2, 1}) {
        g_prompt_steps.clear();
        g_prompt_choice = choice;
        StartOptions options;
        options.headless = true;
        options.settings = &prompt;
        ASSERT_TRUE(StartGame(options));
        EXPECT_EQ(g_prompt_steps, (std::vector<std::string>{"shown, window made", "awaited"}));
        EXPECT_EQ(g_started, choice == 1 ? 1 : 0);
        int exit_code = -1;
        if (choice == 2) {
            EXPECT_FALSE(DispatchPendingMessages(exit_code)) << "終了 posts the quit at once";
            EXPECT_EQ(exit_code, 0);
        } else {
            EXPECT_TRUE(DispatchPendingMessages(exit_code));
            DestroyMainWindow();
            DispatchPendingMessages(exit_code);
        }
        EndGame();
    }
}

}  // namespace
