// Ready-made callbacks for task creators, and the plain sprite task built on them.
#include "game/tasks/task_list.h"

// Resetting life to 1000 on every update keeps the decrement in RunTasks from ever reaching 0, so
// the task lasts until KillGroup sets its life to -1.
void KeepAlive(Task* task) {
    task->life = 1000;
    task->visible = 1;
}

void NoOp(Task*) {}

// Moves 2 px left per update until x is at most 28800, then shrinks 0.01 per update; from scale
// 1.0 that takes 50 updates to reach 0.5.
void SlideInShrink(Task* task) {
    task->life = 1000;
    if (task->x > 28800) {
        task->x -= 200;
    } else if (task->scale_x > 0.5) {
        task->scale_x -= 0.01;
        task->scale_y -= 0.01;
    }
}

// Grows back to scale 1.0, then slides 2 px left each update with no stopping point.
void GrowSlideOut(Task* task) {
    task->life = 1000;
    if (task->scale_x < 1.0) {
        task->scale_x += 0.01;
        task->scale_y += 0.01;
    } else {
        task->x -= 200;
        task->scale_x = 1.0;
        task->scale_y = 1.0;
    }
}

// 1 when the task was made, 0 when MakeTask returned null.
int CreateSpriteTask(int32_t group, int32_t x, int32_t y, int32_t sprite, int32_t priority) {
    return MakeTask({.group = group,
                     .x = static_cast<double>(x),
                     .y = static_cast<double>(y),
                     .counter = 2,
                     .sprite = sprite,
                     .life = 10,
                     .priority = priority,
                     .on_update = KeepAlive}) != nullptr;
}
