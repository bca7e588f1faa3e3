#include "game/scenes/character_selection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/rules/random.h"
#include "game/tasks/task_list.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

class CharacterSelectionTest : public flow_test::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        RestartGameState(1);
        CreateCharacterControllers();
        g_current_mode = kModeCharacterSelection;
        FreeCharactersAndColours();
        CreateCharacterSelection();
        CreateColourRoulette();
        // As the mode's entry leaves them: the roulette runs, the character window waits.
        SetGroupRun(2, 1);
        SetGroupDraw(2, 1);
        SetGroupRun(4, 0);
        SetGroupDraw(4, 0);
        std::memset(g_pressed, 0, sizeof g_pressed);
    }
    void TearDown() override {
        FlowTest::TearDown();
        ReleaseCharacterControllers();
    }

    // One frame with the given player's button pressed (-1: nobody presses anything).
    static void Frame(int player = -1, int button = kConfirm) {
        std::memset(g_pressed, 0, sizeof g_pressed);
        if (player >= 0) g_pressed[player][button] = 1;
        RunTasks();
    }
    static Task* Roulette() {
        for (Task* task = g_task_head; task != nullptr; task = task->next) {
            if (task->group == 2 && task->priority == 1) return task;
        }
        return nullptr;
    }
};

TEST_F(CharacterSelectionTest, TwoPeopleJoinThenTheComputerTakesTheRest) {
    g_game.human_player_count = 2;
    Frame(1);  // player 1 joins with the colour shown
    EXPECT_EQ(g_selecting_player, 1);
    EXPECT_EQ(g_task_groups[4].run, 1);
    Frame(1, kRight);
    Frame(1);  // and takes character 1
    EXPECT_EQ(PlayerRecord(1).human, 1);
    EXPECT_EQ(PlayerRecord(1).character, 1);
    EXPECT_EQ(g_highlighted_character, 2);
    Frame(0);
    EXPECT_NE(g_current_mode, kModeNewGame);
    // Player 0 joins and takes the highlighted character 2. The roulette stands after the character window
    // in the task list, so once the window hands back, the roulette's step of the same pass fills in the two
    // computer players and asks for the new game, which the switch task carries out at once.
    Frame(0);
    EXPECT_EQ(PlayerRecord(0).character, 2);
    EXPECT_EQ(g_current_mode, kModeNewGame);
    std::set<int> characters, colours;
    for (int p = 0; p < kPlayers; ++p) {
        characters.insert(PlayerRecord(p).character);
        colours.insert(PlayerRecord(p).colour);
    }
    for (int p : {2, 3}) EXPECT_EQ(g_controllers[PlayerRecord(p).character]->player, p) << p;
    EXPECT_EQ(characters.size(), 4u);
    EXPECT_EQ(colours.size(), 4u);
    EXPECT_EQ(PlayerRecord(2).human + PlayerRecord(3).human, 0);
}

TEST_F(CharacterSelectionTest, TakenColoursLeaveTheRoulette) {
    g_game.human_player_count = 4;
    g_colour_free[0] = g_colour_free[2] = g_colour_free[3] = 0;
    for (int frame = 0; frame < 450; ++frame) {
        Frame();
        ASSERT_EQ(Roulette()->param, 1) << "frame " << frame;
    }
}

TEST_F(CharacterSelectionTest, TheHighlightNeverRestsOnATakenCharacter) {
    g_game.human_player_count = 4;
    Frame(2);
    for (int i = 0; i < 4; ++i) Frame(2, kRight);  // 0 → 4
    EXPECT_EQ(g_highlighted_character, 4);
    Frame(2);
    EXPECT_EQ(g_highlighted_character, 0) << "after 4 comes 0";
    g_character_free[1] = 0;
    Frame(3);
    Frame(3, kRight);  // from 0 the step skips the taken 1
    EXPECT_EQ(g_highlighted_character, 2);
    Frame(3, kLeft);
    EXPECT_EQ(g_highlighted_character, 0);
}

TEST_F(CharacterSelectionTest, OfTwoConfirmsInOneFrameOnlyTheLowerPlayerJoins) {
    g_game.human_player_count = 4;
    std::memset(g_pressed, 0, sizeof g_pressed);
    g_pressed[1][kConfirm] = g_pressed[3][kConfirm] = 1;
    RunTasks();
    EXPECT_EQ(g_selecting_player, 1);
    int free_colours = 0;
    for (int32_t free : g_colour_free) free_colours += free;
    EXPECT_EQ(free_colours, 3);
}

TEST_F(CharacterSelectionTest, WithNoPeopleTheFirstStepAssignsEveryone) {
    g_game.human_player_count = 0;
    Frame();
    EXPECT_EQ(g_current_mode, kModeNewGame);
    int taken = 0;
    for (int32_t free : g_character_free) taken += free == 0;
    EXPECT_EQ(taken, 4);
}

}  // namespace
