// The title menus as a player uses them: keys pressed on the running game, the mode and state that follow.
#include <gtest/gtest.h>

#include "game/rules/game_state.h"
#include "game/scenes/title_menus.h"
#include "tests/game/support/headless_game.h"

namespace {

using test_support::HeadlessGame;

TEST_F(HeadlessGame, TitleMenuCursorWrapsBothWays) {
    OpenTitleMenu();
    EXPECT_EQ(g_title_menu_cursor, 0);
    Press(Key::Up);
    EXPECT_EQ(g_title_menu_cursor, 4);
    Press(Key::Down);
    EXPECT_EQ(g_title_menu_cursor, 0);
    for (int i = 0; i < 6; ++i) Press(Key::Down);
    EXPECT_EQ(g_title_menu_cursor, 1);
}

TEST_F(HeadlessGame, ConfirmInTheFirstFramesOfAMenuIsIgnored) {
    ASSERT_EQ(StepsUntilMode(kModeTitle), 38);
    WaitForFadeToEnd();
    Press(Key::Space);
    ASSERT_EQ(g_current_mode, kModeTitleMenu);
    Press(Key::Down);
    Press(Key::Space);  // the menu is two frames old
    Steps(3);
    EXPECT_EQ(g_current_mode, kModeTitleMenu);
}

// Title menu rows 1 to 3 choose the game level and open the player-count menu with its cursor at the top.
class LevelChoice : public HeadlessGame, public ::testing::WithParamInterface<int> {};

TEST_P(LevelChoice, RowSetsTheLevel) {
    const int row = GetParam();
    OpenTitleMenu();
    for (int i = 0; i < row; ++i) Press(Key::Down);
    Press(Key::Space);
    EXPECT_EQ(g_game.game_level, row - 1);
    EXPECT_EQ(g_current_mode, kModePlayerCountMenu);
    EXPECT_EQ(g_title_menu_cursor, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, LevelChoice, ::testing::Values(1, 2, 3));

// Player-count rows 0 to 3 are one to four people; the last row leaves all four to the computer.
struct CountCase {
    int row;
    int people;
};

class PlayerCountChoice : public HeadlessGame, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PlayerCountChoice, RowSetsThePeopleAndOpensTheSelection) {
    OpenTitleMenu();
    Press(Key::Down);
    Press(Key::Space);
    ASSERT_EQ(g_current_mode, kModePlayerCountMenu);
    Steps(10);
    for (int i = 0; i < GetParam().row; ++i) Press(Key::Down);
    Press(Key::Space);
    EXPECT_EQ(g_game.human_player_count, GetParam().people);
    EXPECT_GT(StepsUntilMode(kModeCharacterSelection, 60), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerCountChoice,
                         ::testing::Values(CountCase{0, 1}, CountCase{1, 2}, CountCase{2, 3}, CountCase{3, 4},
                                           CountCase{4, 0}));

}  // namespace
