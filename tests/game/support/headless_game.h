#pragma once
// The real game, headless, on a virtual clock, as a test fixture: one Step is one 17-ms logic frame, keys
// are pressed as a person presses them (down for one frame, then up).

#include <gtest/gtest.h>

#include <cstdint>

#include "game/input/input.h"
#include "game/modes/frame_driver.h"
#include "game/modes/game_modes.h"
#include "game/modes/program_tasks.h"
#include "game/platform/clock.h"
#include "game/platform/input_devices.h"
#include "game/platform/window.h"
#include "game/shell/shell.h"
#include "game/tasks/task_list.h"

namespace test_support {

inline uint32_t g_virtual_ms = 1000;
inline const ClockSource kVirtualClock{[] { return g_virtual_ms; }, [](uint32_t ms) { g_virtual_ms += ms; },
                                       [] { return 7u; }};

class HeadlessGame : public ::testing::Test {
  protected:
    void SetUp() override {
        SetClockSource(&kVirtualClock);
        // Each test is a fresh program run: nothing left from the last one, not even group 0.
        KillGroup(kGroupSystem);
        KillGroups();
        g_fade_task = nullptr;
        g_quit_request = g_reset_request = g_switch_pending = 0;
        g_program_tasks_made = 0;
        g_current_mode = kModeNone;
        StartOptions options;
        options.headless = true;
        ASSERT_TRUE(StartGame(options));
        BeginMessageLoop();
    }
    void TearDown() override {
        UseScriptedInput(false);
        if (MainWindowExists()) DestroyMainWindow();
        int exit_code = 0;
        DispatchPendingMessages(exit_code);
        EndGame();
        SetClockSource(nullptr);
    }

    // One logic frame, after the waiting window messages. False once the program has quit.
    static bool Step() {
        g_virtual_ms += 17;
        int exit_code = 0;
        if (!DispatchPendingMessages(exit_code)) return false;
        RunFrame();
        return true;
    }
    static void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    // The number of frames until the mode is current, or -1 when it is not within `limit`.
    static int StepsUntilMode(int32_t mode, int limit = 1000) {
        for (int steps = 1; steps <= limit; ++steps) {
            Step();
            if (g_current_mode == mode) return steps;
        }
        return -1;
    }
    static void WaitForFadeToEnd() {
        for (int i = 0; i < 100 && g_fade_task != nullptr; ++i) Step();
        ASSERT_EQ(g_fade_task, nullptr);
    }
    // The key held down for one frame, then let go for one.
    static void Press(Key key) {
        UseScriptedInput(true);
        SetScriptedKey(key, true);
        Step();
        SetScriptedKey(key, false);
        Step();
    }
    static bool PointerTaskExists() {
        for (Task* task = g_task_head; task != nullptr; task = task->next) {
            if (task->on_update == UpdatePointer) return true;
        }
        return false;
    }
    // From the start to the title menu, the fades over.
    static void OpenTitleMenu() {
        ASSERT_EQ(StepsUntilMode(kModeTitle), 38);
        WaitForFadeToEnd();
        Press(Key::Space);
        ASSERT_EQ(g_current_mode, kModeTitleMenu);
        Steps(10);  // a menu ignores confirm in its first frames
    }
    // From the start to the player-count menu of a level-0 game, ready for the choice.
    static void OpenLevel0PlayerCountMenu() {
        OpenTitleMenu();
        Press(Key::Down);  // level 0
        Press(Key::Space);
        Steps(10);
    }
};

}  // namespace test_support
