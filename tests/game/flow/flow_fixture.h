#pragma once
// Where a scene test starts and ends: no tasks left from the last test (the system group's too), every
// group running and drawn, a fresh game state and no switch pending. With the helpers scene tests share:
// holding mode switches to read them, empty lots, and one frame drawn from the tasks.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/graphics/sprites.h"
#include "game/modes/game_modes.h"
#include "game/platform/compositor.h"
#include "game/rules/game_state.h"
#include "game/rules/lots.h"
#include "game/tasks/task_list.h"

namespace flow_test {

class FlowTest : public ::testing::Test {
  protected:
    void SetUp() override { StartClean(); }
    void TearDown() override { StartClean(); }

    // Stops the system group, so that a requested switch waits there to be read by RequestedMode.
    static void HoldModeSwitches() { SetGroupRun(kGroupSystem, 0); }
    // The mode a waiting switch task asks for, or -1.
    static int32_t RequestedMode() {
        for (const Task* t = g_task_head; t != nullptr; t = t->next) {
            if (t->on_update == ModeSwitchStep) return static_cast<int32_t>(t->x);
        }
        return -1;
    }

    // Every lot without an owner, its pinky slot empty.
    static void EmptyLots() {
        for (Lot& lot : g_game.lots) {
            lot.owner = -1;
            lot.pinky = kEmptyLotPinky;
        }
    }

    // One task pass (a task is drawn from its first update on), then the frame drawn from the tasks.
    static void DrawFrame() {
        RunTasks();
        ClearFrame(0);
        BeginSprites();
        DrawTasks(DrawTaskSprite);
        EndSprites();
    }

  private:
    static void StartClean() {
        KillGroup(kGroupSystem);
        ResetTaskGroups();
        g_game = GameState{};
        g_switch_pending = 0;
    }
};

}  // namespace flow_test
