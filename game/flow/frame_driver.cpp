#include "game/flow/frame_driver.h"

#include "game/flow/game_modes.h"
#include "game/graphics/display.h"
#include "game/platform/clock.h"
#include "game/platform/window.h"
#include "game/tasks/task_list.h"

uint32_t g_frame_clock = 0;
uint32_t g_frame_start_time = 0;
int32_t g_last_frame_time = 0;

namespace {

constexpr double kFramePeriodMs = 16.6;

}  // namespace

bool FrameDue(uint32_t now, uint32_t& frame_clock) {
    if (now < frame_clock) frame_clock = now;
    return static_cast<double>(now - frame_clock) > kFramePeriodMs;
}

void RunFrame() {
    if (!FrameDue(TimeGetTime(), g_frame_clock)) return;
    g_frame_start_time = TimeGetTime();
    g_frame_clock = g_frame_start_time;

    RunTasks();
    if (g_quit_request != 0) {
        DestroyMainWindow();
        return;
    }

    // Under load the logic keeps its pace and only every other frame is drawn.
    if (g_last_frame_time <= kFramePeriodMs || g_mode_frame_counter % 2 == 0) RenderFrame();
    g_last_frame_time = static_cast<int32_t>(TimeGetTime() - g_frame_clock);
    if (g_fade_task == nullptr) ++g_mode_frame_counter;
}
