// Ready-made callbacks for task creators, and the plain sprite task built on them.
#include "game/tasks/task_list.h"

void KeepAlive(Task* task) {
    task->life = 1000;
    task->visible = 1;
}

void NoOp(Task*) {}

void SlideInShrink(Task* task) {
    task->life = 1000;
    if (task->x > 28800) {
        task->x -= 200;
    } else if (task->scale_x > 0.5) {
        task->scale_x -= 0.01;
        task->scale_y -= 0.01;
    }
}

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

int CreateSpriteTask(int32_t group, int32_t x, int32_t y, int32_t sprite, int32_t priority) {
    if (CreateTask(group, x, y, 0, 0, 0, 0, 0, 0, 0, 2, sprite, 10, priority) == 0) return 0;
    g_last_task->on_update = KeepAlive;
    g_last_task->visible = 1;
    return 1;
}
