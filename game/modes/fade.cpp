// The full-screen fade: darkens for 37 frames, then brightens for 37; mode switches wait for the dark.
#include "game/graphics/display.h"
#include "game/modes/game_modes.h"
#include "game/platform/compositor.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

namespace {

constexpr int32_t kFadeStep = 8;
constexpr int32_t kFadeTurn = 288;  // fully black from 256; the fade turns once the total passes this

// Work fields of the fade task.
int32_t& Total(Task* task) { return task->iw0; }
double& Opacity(Task* task) { return task->w5; }

void DrawFade(Task* task) { FillRect(0, 0, task->w0, task->w1, task->w2, task->w3, task->w4, Opacity(task)); }

void FadeStep(Task* task) {
    task->life = 10;
    task->on_draw = DrawFade;
    Total(task) += task->param;
    if (task->param > 0 && Total(task) > kFadeTurn) {
        task->param = -task->param;
    } else if (task->param <= 0 && Total(task) < 0) {
        Total(task) = 0;
        task->life = -1;
        g_fade_task = nullptr;
    }
    Opacity(task) = Total(task) * 0.00390625;
    if (Opacity(task) > 1.0) Opacity(task) = 1.0;
}

void ForgetFade(Task* task) {
    if (g_fade_task == task) g_fade_task = nullptr;
}

}  // namespace

Task* StartFade() {
    if (g_fade_task != nullptr) return g_fade_task;
    // Width and height in w0, w1; the black colour in w2..w4.
    Task* fade = MakeTask({.group = kGroupSystem,
                           .w0 = kFrameWidth,
                           .w1 = kFrameHeight,
                           .counter = 10,
                           .life = 10,
                           .priority = kOrderTopmost,
                           .on_update = FadeStep,
                           .on_draw = DrawFade});
    if (fade == nullptr) return nullptr;
    fade->alpha = 0;
    fade->param = kFadeStep;
    fade->on_destroy = ForgetFade;
    g_fade_task = fade;
    return fade;
}
