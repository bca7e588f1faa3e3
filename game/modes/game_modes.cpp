/*
 * Keeps the current mode and carries out switches. RequestMode enters modes 98 and 99 at once; for
 * any other mode it makes a hidden task whose ModeSwitchStep waits out a running fade. Every path
 * ends in EnterMode, which runs the shared prologue and then, only for a mode that is not already
 * current, the mode's entry actions from the mode table.
 */
#include "game/modes/game_modes.h"

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/modes/mode_table.h"
#include "game/rules/game_state.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

int32_t g_current_mode = kModeNone;
int32_t g_mode_frame_counter = 0;
int32_t g_switch_pending = 0;
int32_t g_return_mode = 0;
int32_t g_reset_request = 0;
int32_t g_quit_request = 0;
Task* g_fade_task = nullptr;

namespace {

void (*g_mode_entered_listener)(int32_t mode) = nullptr;

bool EnteredAtOnce(int32_t mode) { return mode == kModeStartUp || mode == kModeRestart; }

}  // namespace

Task* RequestMode(int32_t mode) {
    g_switch_pending = 1;
    g_return_mode = 0;
    ResetScenesOnModeRequest();
    if (EnteredAtOnce(mode)) {
        EnterMode(mode);
        return nullptr;
    }
    // The task hides itself at once; its sprite number is never drawn.
    return MakeTask({.x = static_cast<double>(mode),
                     .sprite = kModeSwitchSprite,
                     .life = 100,
                     .priority = kOrderWindow,
                     .on_update = ModeSwitchStep});
}

void RequestModeReturning(int32_t mode, int32_t return_mode) {
    g_switch_pending = 1;
    if (EnteredAtOnce(mode)) {
        EnterMode(mode);
        return;
    }
    RequestMode(mode);
    // RequestMode puts g_return_mode back to 0, so the return mode can only be set after that
    // call.
    g_return_mode = return_mode;
}

void FadeToMode(int32_t mode) {
    StartFade();
    RequestMode(mode);
}

void ModeSwitchStep(Task* task) {
    // The life is renewed on every step, so the task does not run out while the fade lasts.
    task->life = 1000;
    task->visible = 0;
    const auto mode = static_cast<int32_t>(task->x);
    // The switch waits until the fade has darkened the screen.
    if (g_fade_task != nullptr && g_fade_task->param > 0) return;
    EnterMode(mode);
    // A reset or quit request, or reaching the mode, ends the task. If the entry actions left a
    // different mode current, the task lives on and enters the mode again in a later frame.
    if (g_reset_request != 0 || g_quit_request != 0 || g_current_mode == mode) task->life = -1;
}

void EnterMode(int32_t mode) {
    ClearConfirmed();
    ResetScenesOnModeEntry();
    g_background_brightness = 1.0;
    g_zoom_target = 0.0;
    g_switch_pending = 0;
    // The prologue above runs even for the current mode; only the counter reset, the listener and
    // the entry actions are skipped.
    if (mode == g_current_mode) return;
    g_current_mode = mode;
    g_mode_frame_counter = 0;
    if (g_mode_entered_listener != nullptr) g_mode_entered_listener(mode);
    const ModeEntry entry = SceneOfMode(mode).entry;
    if (entry != nullptr) entry();
}

void SetModeEnteredListener(void (*listener)(int32_t mode)) { g_mode_entered_listener = listener; }

void HoldModeCounter() { g_mode_frame_counter = 10; }
