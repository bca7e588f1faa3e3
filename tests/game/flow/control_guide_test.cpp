// The key-help panels: one guide for each player not yet in the game, in the lower half's four corners.
#include "game/widgets/control_guide.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/rules/game_state.h"
#include "game/tasks/task_list.h"

namespace {

TEST(KeyHelpPanels, OneForEachPlayerNotYetJoined) {
    KillGroups();
    RestartGameState(1);
    PlayerRecord(1).human = 1;
    CreateKeyHelpPanels(kGroupOverlay);
    struct Place {
        int player;
        double x, y;
    };
    std::vector<Place> places;
    for (Task* task = g_task_head; task != nullptr; task = task->next) {
        if (task->group != kGroupOverlay) continue;
        EXPECT_EQ(task->priority, 300);
        places.push_back({task->param, task->x, task->y});
    }
    ASSERT_EQ(places.size(), 3u);
    const Place expected[] = {{0, 6400, 22000}, {2, 6400, 34000}, {3, 38400, 34000}};
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].player, expected[i].player);
        EXPECT_EQ(places[i].x, expected[i].x);
        EXPECT_EQ(places[i].y, expected[i].y);
    }
    KillGroups();
    RestartGameState(1);
}

}  // namespace
