/*
 * Keeps every task in one singly linked list from g_task_head, sorted ascending by priority.
 * MakeTask allocates a task and links it in; RunTasks walks the list calling on_update for tasks
 * of running groups, decrements their life and increments their age, then SweepTasks runs
 * on_destroy for each task whose life is 0 or less, unlinks it and deletes it. DrawTasks walks the
 * same list, so a lower priority is drawn further back. g_running_task marks the task under update
 * so that a sweep started inside a callback does not free it. KillGroup marks a group's tasks with
 * life -1 and sweeps.
 */
#include "game/tasks/task_list.h"

#include <new>

#include "game/data/language.h"
#include "game/platform/message_box.h"
#include "game/platform/system.h"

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

Task* MakeTask(const TaskSpec& spec) {
    // With nothrow, running out of memory gives null and a message box instead of an exception.
    Task* task = new (std::nothrow) Task{};
    if (task == nullptr) {
        ShowMessageBox(InLanguage("メモリ確保に失敗しました", "Out of memory"),
                       InLanguage("エラー", "Error"));
        return nullptr;
    }
    task->group = spec.group;
    // Fields TaskSpec does not carry (iw0..iw4, saved_x/y, age, param, on_destroy) stay zero from
    // the value-initialised Task{}.
    task->visible = 1;
    task->x = spec.x;
    task->y = spec.y;
    task->w0 = spec.w0;
    task->w1 = spec.w1;
    task->w2 = spec.w2;
    task->w3 = spec.w3;
    task->w4 = spec.w4;
    task->w5 = spec.w5;
    task->w6 = spec.w6;
    task->scale_x = 1.0;
    task->scale_y = 1.0;
    task->alpha = 255;
    task->counter = spec.counter;
    task->sprite = spec.sprite;
    task->life = spec.life;
    task->priority = spec.priority;
    task->on_update = spec.on_update;
    task->on_draw = spec.on_draw;
    // Counted before linking; SweepTasks uses this count to skip an empty list.
    ++g_task_count;
    InsertTask(task, spec.priority);
    g_last_task = task;
    return task;
}

int CreateTask(int32_t group, double x, double y, double w0, double w1, double w2, double w3, double w4,
               double w5, double w6, int32_t counter, int32_t sprite, int32_t life, int32_t priority) {
    return MakeTask({.group = group,
                     .x = x,
                     .y = y,
                     .w0 = w0,
                     .w1 = w1,
                     .w2 = w2,
                     .w3 = w3,
                     .w4 = w4,
                     .w5 = w5,
                     .w6 = w6,
                     .counter = counter,
                     .sprite = sprite,
                     .life = life,
                     .priority = priority}) != nullptr;
}

void InsertTask(Task* task, int32_t priority) {
    // Before the first task of strictly greater priority: equal priorities keep their insertion order.
    Task** link = &g_task_head;
    while (*link != nullptr && (*link)->priority <= priority) link = &(*link)->next;
    // Example: with priorities 5, 10, 10, 50, a new task of priority 10 goes after both 10s and in
    // front of the 50.
    task->next = *link;
    *link = task;
}

void RunTasks() {
    for (Task* task = g_task_head; task != nullptr; task = task->next) {
        g_running_task = task;
        // Tasks in stopped or out-of-range groups neither age nor lose life, so they are frozen; a
        // task with life 1 whose update leaves it alone reaches 0 and is swept right after this
        // pass.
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
    size_t freed = 0;
    Task** link = &g_task_head;
    while (*link != nullptr) {
        Task* task = *link;
        // Only a life of 0 or less removes a task; KillGroup uses -1.
        if (task->life > 0) {
            link = &task->next;
            continue;
        }
        if (task == g_running_task) {
            // Freeing it would pull the list out from under the update pass; the pass's own sweep takes it.
            ShowMessageBox(
                InLanguage("実行中のACTを削除しようとしました。", "The running ACT was about to be deleted."),
                InLanguage("バグ報告", "Bug report"));
            return;
        }
        if (task->on_destroy != nullptr) {
            task->on_destroy(task);
            // It may have created tasks in front of this one: unlink by the link that now points at it.
            link = &g_task_head;
            while (*link != task) link = &(*link)->next;
        }
        *link = task->next;
        --g_task_count;
        if (g_last_task == task) g_last_task = nullptr;
        delete task;
        // The total of the deleted tasks' sizes is handed to ReturnFreeMemoryToSystem once the
        // walk ends.
        freed += sizeof(Task);
    }
    ReturnFreeMemoryToSystem(freed);
}

void DrawTasks(TaskCallback default_draw) {
    for (Task* task = g_task_head; task != nullptr; task = task->next) {
        // An age of 0 means the task has not had an update yet, for example when it was made after
        // this frame's update pass, so it first shows after its first update.
        if (task->visible == 0 || task->age <= 0 || !InGroupRange(task->group) ||
            g_task_groups[task->group].draw == 0) {
            continue;
        }
        if (task->on_draw != nullptr) {
            task->on_draw(task);
        } else if (task->sprite >= 0) {
            default_draw(task);
        }
    }
}

// Out-of-range groups are ignored; the group is returned unchanged either way.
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
    // Starts at 1, so the tasks of group 0 survive.
    for (int32_t group = 1; group < kTaskGroupCount; ++group) KillGroup(group);
}

// After the kill, all 15 groups, including group 0, are set to run and draw.
void ResetTaskGroups() {
    KillGroups();
    for (int32_t group = 0; group < kTaskGroupCount; ++group) {
        SetGroupRun(group, 1);
        SetGroupDraw(group, 1);
    }
}
