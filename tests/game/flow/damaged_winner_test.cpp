// A winner whose character has no ending (a damaged save can carry one): the game still comes to its
// close through the staff roll and the closing picture instead of waiting in the ending for ever.
#include <gtest/gtest.h>

#include <vector>

#include "game/graphics/messages.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "tests/game/flow/short_messages.h"
#include "tests/game/support/headless_game.h"

namespace {

using test_support::HeadlessGame;

std::vector<int32_t> g_entered;
void RecordMode(int32_t mode) {
    g_entered.push_back(mode);
}

TEST_F(HeadlessGame, AWinnerWithoutAnEndingGoesStraightToTheStaffRoll) {
    flow_test::UseShortMessages();
    OpenTitleMenu();
    for (const int32_t character : {-1, 5, 1000}) {
        SCOPED_TRACE(character);
        for (Player& p : g_game.players) p.human = 0;
        g_game.rank_to_player = {2, 0, 1, 3};
        g_game.players[2].character = character;
        g_current_message = -1;

        g_entered.clear();
        SetModeEnteredListener(RecordMode);
        RequestMode(kModeEndingStory);
        EXPECT_GT(StepsUntilMode(kModeStaffRoll, 100), 0) << "the ending does not wait for a story";
        EXPECT_EQ(g_current_message, -1) << "no story page was shown";
        EXPECT_GT(StepsUntilMode(kModeClosingPicture, 1700), 1450);
        Press(Key::Space);
        EXPECT_GT(StepsUntilMode(kModeTitle, 200), 0);
        SetModeEnteredListener(nullptr);
        EXPECT_EQ(g_entered,
                  (std::vector<int32_t>{kModeEndingStory, kModeStaffRoll, kModeClosingPicture, kModeTitle}));
    }
}

}  // namespace
