#pragma once
// The task list: every moving or visible thing of the game is a task, kept in one list sorted by priority.
// The list order is both the update order and the painter's order.

#include <cstdint>

struct Task;
using TaskCallback = void (*)(Task* task);

struct Task {
    int32_t group;    // 0..14; any other group is never updated or drawn
    int32_t visible;  // nonzero: DrawTasks may draw it
    double x;         // position in hundredths of a pixel
    double y;
    double w0, w1, w2, w3, w4, w5, w6;  // work values of the task's own callbacks
    double scale_x;
    double scale_y;
    int32_t alpha;  // 0..255, for the default sprite draw
    int32_t iw0, iw1, iw2, iw3, iw4;
    int32_t counter;
    int32_t sprite;  // negative: the default draw shows nothing
    int32_t life;    // a task whose life is 0 or less is removed by the next sweep
    double saved_x;
    double saved_y;
    Task* next;
    TaskCallback on_update;
    TaskCallback on_draw;  // replaces the default sprite draw
    int32_t priority;      // ascending sort key
    int32_t age;           // update passes received
    int32_t param;
    TaskCallback on_destroy;
};

inline constexpr int kTaskGroupCount = 15;

// The task groups by what the scenes keep in them.
inline constexpr int32_t kGroupSystem = 0;   // mode switch, fade, pointer: KillGroups leaves it alone
inline constexpr int32_t kGroupScene = 1;    // the board, the title pictures, the story pictures
inline constexpr int32_t kGroupOverlay = 2;  // menus, the colour roulette, what lies over the board
inline constexpr int32_t kGroupSummary = 3;  // the round summary
inline constexpr int32_t kGroupPanel = 4;    // the street, panels over the board, the character window
inline constexpr int32_t kGroupMessage = 7;  // message windows and their glyphs

struct TaskGroupFlags {
    int32_t run;
    int32_t draw;
};

// Engine state, readable by scenes and tests.
extern Task* g_task_head;
extern int32_t g_task_count;
extern Task* g_last_task;     // the task most recently made by CreateTask
extern Task* g_running_task;  // the task whose on_update is running, null outside the update pass
extern TaskGroupFlags g_task_groups[kTaskGroupCount];

// A position in hundredths of a pixel as the whole pixel it is drawn at (truncated toward zero).
inline int32_t HundredthsToPixels(double hundredths) {
    return static_cast<int32_t>(hundredths) / 100;
}

// What a new task starts with; every field not named is 0, and the sprite is none.
struct TaskSpec {
    int32_t group = 0;
    double x = 0, y = 0;  // hundredths of a pixel
    double w0 = 0, w1 = 0, w2 = 0, w3 = 0, w4 = 0, w5 = 0, w6 = 0;
    int32_t counter = 0;
    int32_t sprite = -1;
    int32_t life = 0;
    int32_t priority = 0;
    TaskCallback on_update = nullptr;
    TaskCallback on_draw = nullptr;
};

// Makes a task and links it in by priority; it is also left in g_last_task. Null (after a message) when
// memory ran out.
Task* MakeTask(const TaskSpec& spec);

// The same with every starting value in order. 1 on success; 0 (after a message) when memory ran out.
int CreateTask(int32_t group, double x, double y, double w0, double w1, double w2, double w3, double w4,
               double w5, double w6, int32_t counter, int32_t sprite, int32_t life, int32_t priority);
void InsertTask(Task* task, int32_t priority);

void RunTasks();
void SweepTasks();
// Draws the visible tasks of drawn groups in list order: each by its own on_draw, or else by
// `default_draw` when it shows a sprite.
void DrawTasks(TaskCallback default_draw);

int32_t SetGroupRun(int32_t group, int32_t flag);
int32_t SetGroupDraw(int32_t group, int32_t flag);
void KillGroup(int32_t group);
void KillGroups();
void ResetTaskGroups();

// Ready-made callbacks.
void KeepAlive(Task* task);
void NoOp(Task* task);
void SlideInShrink(Task* task);
void GrowSlideOut(Task* task);

// A task that only shows one sprite until its group is killed. Position in hundredths of a pixel.
int CreateSpriteTask(int32_t group, int32_t x, int32_t y, int32_t sprite, int32_t priority);
