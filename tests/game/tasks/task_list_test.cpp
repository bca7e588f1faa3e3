/*
 * Tests the task list, where CreateTask inserts each task by ascending priority, RunTasks updates
 * the tasks in list order, counting life down and age up and sweeping out ended tasks, and
 * DrawTasks puts their sprites into the frame buffer. Every test starts from an empty list with
 * all groups running and drawn, and the same cleanup runs again at teardown. SetGroupRun decides
 * which groups are updated and SetGroupDraw which are drawn. The draw fixture adds a red texture
 * in slot 1 and sprite 3 on it.
 */
#include "game/tasks/task_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"
#include "tests/game/support/game_test_support.h"

namespace {

using test_support::FramePixel;
using test_support::RecordedMessages;
using test_support::Rgb;

// The callbacks here are capture-less lambdas, so they record into this global instead of a local;
// SetUp clears it before each test.
std::vector<int> g_log;  // what callbacks saw, in order

class TaskListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Marks every task left over from an earlier test as ended (life -1), so the SweepTasks
        // that follows removes them all.
        for (Task* task = g_task_head; task != nullptr; task = task->next) task->life = -1;
        SweepTasks();
        // Turns every group back on for running and drawing, since several tests switch groups
        // off.
        for (int group = 0; group < kTaskGroupCount; ++group) {
            SetGroupRun(group, 1);
            SetGroupDraw(group, 1);
        }
        g_log.clear();
    }
    // Repeating the cleanup here keeps any task or switched-off group from leaking into the next
    // test.
    void TearDown() override { SetUp(); }

    // CreateTask returns 1 on success and leaves the new task in g_last_task; position and the
    // other numeric fields start at 0, and a negative sprite is not drawn.
    static Task* Make(int group, int priority, int life, int sprite = -1) {
        EXPECT_EQ(CreateTask(group, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, sprite, life, priority), 1);
        return g_last_task;
    }
    // Reads the priorities from the head onward, so the result shows the order the insert
    // produced.
    static std::vector<int> Priorities() {
        std::vector<int> order;
        for (Task* task = g_task_head; task != nullptr; task = task->next) order.push_back(task->priority);
        return order;
    }
};

// Priorities 10, 5, 10 and 1, inserted in that order, give 1, 5, 10, 10: a new task goes after any
// task of equal priority, so the first 10 is third and the second 10 follows it.
TEST_F(TaskListTest, EqualPrioritiesKeepInsertionOrder) {
    Task* first_ten = Make(1, 10, 5);
    Make(1, 5, 5);
    Task* second_ten = Make(1, 10, 5);
    Make(1, 1, 5);
    EXPECT_EQ(Priorities(), (std::vector<int>{1, 5, 10, 10}));
    EXPECT_EQ(g_task_head->next->next, first_ten);
    EXPECT_EQ(first_ten->next, second_ten);
    EXPECT_EQ(g_task_count, 4);
}

// A task made during the pass behind the running one is updated at once; one made in front of it waits.
TEST_F(TaskListTest, TasksCreatedDuringThePass) {
    // The spawner runs at priority 50 and, on its first update, makes tasks at 40, 50 and 60.
    // Those at 50 and 60 land behind it and are updated in the same pass, which logs them and
    // gives them age 1. The one at 40 lands in front of it, where the pass has already been, so
    // its age stays 0.
    Task* spawner = Make(1, 50, 10);
    spawner->on_update = [](Task* self) {
        // Age is still 0 during the first update, because it is raised only after the update.
        if (self->age != 0) return;
        for (int priority : {40, 50, 60}) {
            CreateTask(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 10, priority);
            g_last_task->on_update = [](Task* t) { g_log.push_back(t->priority); };
        }
    };
    RunTasks();
    EXPECT_EQ(g_log, (std::vector<int>{50, 60}));
    for (Task* task = g_task_head; task != nullptr; task = task->next) {
        EXPECT_EQ(task->age, task->priority == 40 ? 0 : 1) << task->priority;
    }
}

TEST_F(TaskListTest, LifeCountsDownAndAgeCountsUp) {
    // A life of 3 lasts exactly three passes. After the first pass, life is 2 and age is 1.
    Task* three = Make(1, 0, 3);
    RunTasks();
    EXPECT_EQ(three->life, 2);
    EXPECT_EQ(three->age, 1);
    RunTasks();
    RunTasks();  // the third update takes life to 0 and the pass's sweep removes it
    EXPECT_EQ(g_task_count, 0);
    EXPECT_EQ(g_task_head, nullptr);
}

// Group 3 is frozen after one pass, so its life stays at 1 and its age at 1. Meanwhile the running
// group-4 task reaches age 3. The frozen task is not swept, even though its life would have run
// out.
TEST_F(TaskListTest, FrozenGroupKeepsLifeAndAgeAndStaysInTheList) {
    Task* frozen = Make(3, 0, 2);
    Task* running = Make(4, 0, 5);
    RunTasks();
    SetGroupRun(3, 0);
    RunTasks();
    RunTasks();  // unfrozen, its last life would have ended by now
    EXPECT_EQ(frozen->life, 1);
    EXPECT_EQ(frozen->age, 1);
    EXPECT_EQ(running->age, 3);
    EXPECT_EQ(g_task_count, 2);
}

// Every group except 0 is ended, so with one task per group only the group-0 task is left.
TEST_F(TaskListTest, KillGroupsSparesGroupZero) {
    Make(0, 0, 5);
    for (int group = 1; group < kTaskGroupCount; ++group) Make(group, 0, 5);
    KillGroups();
    ASSERT_EQ(g_task_count, 1);
    EXPECT_EQ(g_task_head->group, 0);
}

// The victim's update kills its own group while it is running. The sweep refuses to remove the
// running task, shows the message box whose text and title are checked below, and leaves the
// removal to the end-of-pass sweep.
TEST_F(TaskListTest, SweepOfTheRunningTaskIsRefusedAndDeferred) {
    test_support::RecordMessageBoxes record;
    Task* victim = Make(2, 0, 100);
    victim->on_update = [](Task*) { KillGroup(2); };
    victim->on_destroy = [](Task*) { g_log.push_back(-1); };
    Make(2, 1, 100);  // behind the running task: stays for the later sweep as well
    RunTasks();
    ASSERT_EQ(RecordedMessages().size(), 1u);
    EXPECT_EQ(RecordedMessages()[0].first, "実行中のACTを削除しようとしました。");
    EXPECT_EQ(RecordedMessages()[0].second, "バグ報告");
    // The end-of-pass sweep removed both, calling on_destroy then.
    EXPECT_EQ(g_task_count, 0);
    // Only the victim has an on_destroy, so a single -1 is logged even though two tasks were
    // removed.
    EXPECT_EQ(g_log, (std::vector<int>{-1}));
}

TEST_F(TaskListTest, SweepOnAnEmptyListDoesNothing) {
    SweepTasks();
    EXPECT_EQ(g_task_count, 0);
}

TEST_F(TaskListTest, ReadyMadeCallbacks) {
    Task* slide = Make(1, 0, 1);
    // Positions are in hundredths of a pixel, so 29000 is 290 px. The first step moves x to 28800
    // (288 px). The second step leaves x where it is, starts shrinking the scale from 1 to 0.99
    // and sets life to 1000.
    slide->x = 29000;
    SlideInShrink(slide);
    EXPECT_DOUBLE_EQ(slide->x, 28800);
    SlideInShrink(slide);  // at 288 px it stops moving and starts shrinking
    EXPECT_DOUBLE_EQ(slide->x, 28800);
    EXPECT_DOUBLE_EQ(slide->scale_x, 0.99);
    EXPECT_EQ(slide->life, 1000);

    Task* grow = Make(1, 0, 1);
    // From 0.995, one step gives 1.005. The next step sets the scale back to exactly 1.0 and
    // leaves x at -200, starting from 0.
    grow->scale_x = grow->scale_y = 0.995;
    GrowSlideOut(grow);
    EXPECT_NEAR(grow->scale_x, 1.005, 1e-12);
    GrowSlideOut(grow);
    EXPECT_DOUBLE_EQ(grow->x, -200);
    EXPECT_DOUBLE_EQ(grow->scale_x, 1.0);

    ASSERT_EQ(CreateSpriteTask(1, 1000, 2000, 7, 3), 1);
    EXPECT_EQ(g_last_task->sprite, 7);
    EXPECT_EQ(g_last_task->life, 10);
    EXPECT_EQ(g_last_task->counter, 2);
    EXPECT_EQ(g_last_task->on_update, &KeepAlive);
}

// Drawing: what each task puts into the frame buffer.
class TaskDrawTest : public TaskListTest {
protected:
    // The draw setup fills slot 1 with a 4×4 red texture, defines sprite 3 on it, clears frame 0
    // and opens sprite drawing. TearDown undoes these steps in reverse order before running the
    // base cleanup.
    void SetUp() override {
        TaskListTest::SetUp();
        PutTextureInSlot(1, CreateTexture(test_support::SolidPicture(4, 4, 0xFFFF0000)));
        DefineSprite(3, 1, 0, 0, 1, 1);
        ClearFrame(0);
        BeginSprites();
    }
    void TearDown() override {
        EndSprites();
        EmptyTextureSlots();
        TaskListTest::TearDown();
    }
};

// 12399.9 truncates to pixel 123 rather than rounding to 124, so only column 123 of row 10 is red.
// -50 is -0.5 px, which truncates toward zero and draws at column 0 of row 20.
TEST_F(TaskDrawTest, PositionIsTruncatedHundredths) {
    Task* a = Make(1, 0, 10, 3);
    a->x = 12399.9;
    a->y = 1000;
    Task* b = Make(1, 0, 10, 3);
    b->x = -50;
    b->y = 2000;
    RunTasks();
    DrawTasks(DrawTaskSprite);
    EXPECT_EQ(Rgb(FramePixel(123, 10)), 0xFF0000u);
    EXPECT_EQ(Rgb(FramePixel(122, 10)), 0u);
    EXPECT_EQ(Rgb(FramePixel(124, 10)), 0u);
    EXPECT_EQ(Rgb(FramePixel(0, 20)), 0xFF0000u);
}

TEST_F(TaskDrawTest, WhatIsNotDrawn) {
    // A task that no pass has updated yet is not drawn, so ChangedBox still reports the box that
    // means nothing changed.
    Task* never_updated = Make(1, 0, 10, 3);
    DrawTasks(DrawTaskSprite);
    EXPECT_EQ(test_support::ChangedBox(0), (test_support::Box{kFrameWidth, kFrameHeight, 0, 0}));

    never_updated->sprite = -1;  // negative sprite, no on_draw
    Task* no_op = Make(1, 0, 10, 3);
    no_op->on_draw = NoOp;
    Task* hidden_group = Make(5, 0, 10, 3);
    SetGroupDraw(5, 0);
    Task* life_one = Make(1, 0, 1, 3);  // removed by its first pass, never drawn
    (void)hidden_group;
    (void)life_one;
    // After this pass, none of the four tasks draws. The first has no sprite and no on_draw, the
    // second draws through NoOp, the third is in a group with drawing off, and the fourth's single
    // life ended in this same pass.
    RunTasks();
    DrawTasks(DrawTaskSprite);
    EXPECT_EQ(test_support::ChangedBox(0), (test_support::Box{kFrameWidth, kFrameHeight, 0, 0}));
}

TEST_F(TaskDrawTest, FrozenButUpdatedTaskIsStillDrawn) {
    // The task is updated once and then its group is frozen. Its new x of 500 (5 px) still shows
    // at column 5, because a frozen task that has been updated before is still drawn.
    Task* task = Make(6, 0, 10, 3);
    RunTasks();
    SetGroupRun(6, 0);
    task->x = 500;
    RunTasks();
    DrawTasks(DrawTaskSprite);
    EXPECT_EQ(Rgb(FramePixel(5, 0)), 0xFF0000u);
}

}  // namespace
