// The key-help panels: one guide for each player not yet in the game, in the lower half's four corners.
#include "game/widgets/control_guide.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"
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

// What a guide draws: its plates (filled rectangles) and the widths of its sprites, in order.
struct GuideDrawing {
    int plates = 0;
    std::vector<int> sprite_widths;
};
GuideDrawing g_drawn;

const DrawingRecorder kGuideListener{
    [](uint32_t) {},
    [](double, double, double, double, uint32_t) { ++g_drawn.plates; },
    [](const Texture*, double, double, double, double, double) {},
    [](const Texture*, const SpriteQuad& quad) {
        g_drawn.sprite_widths.push_back(static_cast<int>(quad.src_width));
    },
};

// A player who has not joined sees the label and the three key lines; joining adds the coloured plate.
TEST(KeyHelpPanels, KeysShowBeforeJoiningAndThePlateAfter) {
    for (const bool joined : {false, true}) {
        SCOPED_TRACE(joined ? "joined" : "not joined");
        KillGroups();
        RestartGameState(1);
        DefineSprite(kFirstPlayerLabelSprite + 2, kSlotScene, 0, 0, 40, 16);
        SetPlayerColour(2, 1);
        if (joined) MakePlayerHuman(2);
        Task* guide = CreateControlGuide(kGroupOverlay, 2, 6400, 34000, 300);
        ASSERT_NE(guide, nullptr);
        g_drawn = {};
        SetDrawingRecorder(&kGuideListener);
        BeginSprites();
        guide->on_draw(guide);
        EndSprites();
        SetDrawingRecorder(nullptr);
        EXPECT_EQ(g_drawn.plates, joined ? 1 : 0);
        EXPECT_EQ(g_drawn.sprite_widths, (std::vector<int>{40, 128, 110, 128, 110, 128, 110}));
    }
    KillGroups();
    RestartGameState(1);
}

}  // namespace
