#include "game/modes/frame_driver.h"

#include "game/graphics/display.h"
#include "game/input/input.h"
#include "game/input/scripted_buttons.h"
#include "game/modes/game_modes.h"
#include "game/modes/mode_table.h"
#include "game/platform/clock.h"
#include "game/platform/window.h"
#include "game/rules/game_state.h"
#include "game/tasks/task_list.h"

uint32_t g_frame_clock = 0;
uint32_t g_frame_start_time = 0;
int32_t g_last_frame_time = 0;

namespace {

constexpr double kFramePeriodMs = 16.6;

long g_steps_run = 0;
bool g_step_under_way = false;
void (*g_input_polled_listener)() = nullptr;
const FrameLockstep* g_lockstep = nullptr;

ModeInput BuildModeInput() {
    ModeInput input{};
    const int player = CurrentPlayer();
    input.current_held = g_held[player];
    input.current_pressed = g_pressed[player];
    for (int b = 0; b < kButtons; ++b) {
        for (int p = 0; p < kPlayers; ++p) input.combined_pressed[b] |= g_pressed[p][b];
    }
    return input;
}

void RunModeStep(const ModeInput& input) {
    const ModeStep step = SceneOfMode(g_current_mode).step;
    if (step != nullptr) step(input);
}

void Restart() {
    g_reset_request = 0;
    RequestModeReturning(kModeRestart, kModeRestart);
}

void RunLogicFrame() {
    g_frame_start_time = TimeGetTime();
    g_frame_clock = g_frame_start_time;

    PollInput();
    LatchScriptedButtons();
    if (g_lockstep != nullptr) g_lockstep->exchange_input();
    if (g_input_polled_listener != nullptr) g_input_polled_listener();
    for (int p = 0; p < kPlayers; ++p) {
        UpdateHeld(p);
        UpdatePressed(p);
        ResolveDirections(p);
    }
    // Nobody is heard during the pause: not the mode step, and not a walker still standing in the street.
    if (g_current_mode == kModePause) ClearPlayerInput();
    RunTasks();
    if (g_quit_request != 0) {
        DestroyMainWindow();
        return;
    }
    // Escape that waited for a switch: the restart also takes group 0, pointer and all.
    if (g_reset_request != 0 && g_switch_pending == 0) {
        KillGroup(0);
        KillGroups();
        Restart();
        return;
    }
    const ModeInput input = BuildModeInput();
    // A mode that has asked to be left does nothing more: asking again while the fade darkens would make
    // more switch tasks, and each would enter the next mode once more, clearing what its entry set up.
    if (g_switch_pending == 0) RunModeStep(input);
    g_mouse_edge_flag = 1;
    ClearLatchedInput();

    // Under load the logic keeps its pace and only every other frame is drawn.
    if (g_last_frame_time <= kFramePeriodMs || g_mode_frame_counter % 2 == 0) RenderFrame();
    g_last_frame_time = static_cast<int32_t>(TimeGetTime() - g_frame_clock);
    if (g_fade_task == nullptr) ++g_mode_frame_counter;
}

}  // namespace

bool FrameDue(uint32_t now, uint32_t& frame_clock) {
    if (now < frame_clock) frame_clock = now;
    return static_cast<double>(now - frame_clock) > kFramePeriodMs;
}

void RunFrame() {
    // Escape outside the title, no switch under way: start over at once.
    const bool restart = g_reset_request != 0 && g_switch_pending == 0;
    if (!restart && !FrameDue(TimeGetTime(), g_frame_clock)) return;
    if (g_lockstep != nullptr && !g_lockstep->frame_may_run()) return;
    g_step_under_way = true;
    if (restart) {
        RestartGameNow();
    } else {
        RunLogicFrame();
    }
    g_step_under_way = false;
    ++g_steps_run;
}

void RestartGameNow() {
    KillGroups();
    Restart();
}

long CurrentFrameStep() {
    return g_steps_run;
}

bool FrameStepUnderWay() {
    return g_step_under_way;
}

void SetInputPolledListener(void (*listener)()) {
    g_input_polled_listener = listener;
}

void SetFrameLockstep(const FrameLockstep* lockstep) {
    g_lockstep = lockstep;
}
