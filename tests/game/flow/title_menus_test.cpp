/*
 * Checks the title emblem's vertical movement as the mode switches between the title and the title
 * menu, and the position and sheet cell of each of the title menu's five rows.
 */
#include "game/scenes/title_menus.h"

#include <gtest/gtest.h>

#include "game/modes/game_modes.h"
#include "game/tasks/task_list.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

class TitleMenusTest : public flow_test::FlowTest {
protected:
    // Returns the first task at that priority whose update is not KeepAlive, so tasks that only
    // keep alive are skipped. Returns null if none matches.
    static Task* Find(int32_t priority) {
        for (Task* task = g_task_head; task != nullptr; task = task->next) {
            if (task->priority == priority && task->on_update != KeepAlive) return task;
        }
        return nullptr;
    }
};

TEST_F(TitleMenusTest, EmblemSettlesOnTheTitleAndRisesUnderAMenu) {
    g_current_mode = kModeTitle;
    CreateTitleLogo(1);
    Task* logo = Find(100);
    ASSERT_NE(logo, nullptr);
    for (int i = 0; i < 10; ++i) RunTasks();
    EXPECT_EQ(logo->y, 16000);
    EXPECT_EQ(logo->w4, 0.0);

    g_current_mode = kModeTitleMenu;
    RunTasks();
    EXPECT_EQ(logo->y, 15800);  // 200 a frame upward
    EXPECT_NEAR(logo->w4, 0.1, 1e-12);
    // From 15800 at 200 a frame, y reaches 8000 within 39 of these 60 frames and then holds there,
    // while w4 ends at 0.5.
    for (int i = 0; i < 60; ++i) RunTasks();
    EXPECT_EQ(logo->y, 8000);
    EXPECT_NEAR(logo->w4, 0.5, 1e-9);

    g_current_mode = kModeTitle;
    RunTasks();
    EXPECT_EQ(logo->y, 8100);  // and 100 a frame back down
}

TEST_F(TitleMenusTest, MenuRowsAndTheirCellsOnTheTitleSheet) {
    CreateTitleMenu(2);
    int rows = 0;
    for (Task* task = g_task_head; task != nullptr; task = task->next) {
        if (task->group != 2) continue;
        const int k = task->param;
        EXPECT_EQ(task->x, 20000);
        EXPECT_EQ(task->y, 28000 + 3200 * k);
        EXPECT_EQ(task->w1, 256);
        // Rows sit 3200 apart from y 28000. The sheet offset rises by 32 per row for rows 0 to 3,
        // so row 4 reads 160 rather than 128.
        EXPECT_EQ(task->w2, k < 4 ? 32 * k : 160) << "the fifth row comes from y 160, not 128";
        ++rows;
    }
    EXPECT_EQ(rows, 5);
}

}  // namespace
