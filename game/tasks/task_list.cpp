#include "game/tasks/task_list.h"

#include <malloc.h>

#include <new>

#include "game/graphics/sprites.h"
#include "game/platform/message_box.h"

Task* g_task_head = nullptr;
int32_t g_task_count = 0;
Task* g_last_task = nullptr;
Task* g_running_task = nullptr;
TaskGroupFlags g_task_groups[kTaskGroupCount] = {};

namespace {

bool InGroupRange(int32_t group) {
    return group >= 0 && group < kTaskGroupCount;
}

}  // namespace

int CreateTask(int32_t group, double x, double y, double w0, double w1, double w2, double w3, double w4,
               double w5, double w6, int32_t counter, int32_t sprite, int32_t life, int32_t priority) {
    Task* task = new (std::nothrow) Task{};
    if (task == nullptr) {
        ShowMessageBox("メモリ確保に失敗しました", "エラー");
        return 0;
    }
    task->group = group;
    task->visible = 1;
    task->x = x;
    task->y = y;
    task->w0 = w0;
    task->w1 = w1;
    task->w2 = w2;
    task->w3 = w3;
    task->w4 = w4;
    task->w5 = w5;
    task->w6 = w6;
    task->scale_x = 1.0;
    task->scale_y = 1.0;
    task->alpha = 255;
    task->counter = counter;
    task->sprite = sprite;
    task->life = life;
    task->priority = priority;
    ++g_task_count;
    InsertTask(task, priority);
    g_last_task = task;
    return 1;
}

void InsertTask(Task* task, int32_t priority) {
    // Before the first task of strictly greater priority: equal priorities keep their insertion order.
    Task** link = &g_task_head;
    while (*link != nullptr && (*link)->priority <= priority) link = &(*link)->next;
    task->next = *link;
    *link = task;
}

void RunTasks() {
    for (Task* task = g_task_head; task != nullptr; task = task->next) {
        g_running_task = task;
        if (InGroupRange(task->group) && g_task_groups[task->group].run != 0) {
            if (task->on_update != nullptr) task->on_update(task);
            --task->life;
            ++task->age;
        }
        // `next` is read only now: tasks the callback linked in after this one get their update this pass.
    }
    g_running_task = nullptr;
    SweepTasks();
}

void SweepTasks() {
    if (g_task_count == 0) return;
    Task** link = &g_task_head;
    while (*link != nullptr) {
        Task* task = *link;
        if (task->life > 0) {
            link = &task->next;
            continue;
        }
        if (task == g_running_task) {
            // Freeing it would pull the list out from under the update pass; the pass's own sweep takes it.
            ShowMessageBox("実行中のACTを削除しようとしました。", "バグ報告");
            return;
        }
        if (task->on_destroy != nullptr) task->on_destroy(task);
        // on_destroy may have created tasks in front of this one: unlink by the link that now points at it.
        link = &g_task_head;
        while (*link != task) link = &(*link)->next;
        *link = task->next;
        --g_task_count;
        if (g_last_task == task) g_last_task = nullptr;
        delete task;
    }
    malloc_trim(0);
}

void DrawTasks() {
    for (Task* task = g_task_head; task != nullptr; task = task->next) {
        if (task->visible == 0 || task->age <= 0 || !InGroupRange(task->group) ||
            g_task_groups[task->group].draw == 0) {
            continue;
        }
        if (task->on_draw != nullptr) {
            task->on_draw(task);
        } else if (task->sprite >= 0) {
            DrawSpriteEx(task->sprite, HundredthsToPixels(task->x), HundredthsToPixels(task->y),
                         task->scale_x, task->scale_y, task->alpha);
        }
    }
}

int32_t SetGroupRun(int32_t group, int32_t flag) {
    if (InGroupRange(group)) g_task_groups[group].run = flag;
    return group;
}

int32_t SetGroupDraw(int32_t group, int32_t flag) {
    if (InGroupRange(group)) g_task_groups[group].draw = flag;
    return group;
}

void KillGroup(int32_t group) {
    for (Task* task = g_task_head; task != nullptr; task = task->next) {
        if (task->group == group) task->life = -1;
    }
    SweepTasks();
}

void KillGroups() {
    for (int32_t group = 1; group < kTaskGroupCount; ++group) KillGroup(group);
}

void ResetTaskGroups() {
    KillGroups();
    for (int32_t group = 0; group < kTaskGroupCount; ++group) {
        SetGroupRun(group, 1);
        SetGroupDraw(group, 1);
    }
}
