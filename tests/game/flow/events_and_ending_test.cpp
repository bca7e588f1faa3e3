// Event animations holding the event scenes, and the end of a game from the game-over announcement
// through the winner's ending story, the staff roll and the closing picture back to the title.
#include <gtest/gtest.h>

#include <vector>

#include "game/graphics/messages.h"
#include "game/graphics/sprites.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/tasks/task_list.h"
#include "game/widgets/event_animations.h"
#include "tests/game/flow/short_messages.h"
#include "tests/game/support/headless_game.h"

namespace {

using test_support::HeadlessGame;

// The scene has begun to move on once a fade task exists or a mode switch is pending.
bool Leaving() {
    return g_fade_task != nullptr || g_switch_pending != 0;
}

TEST_F(HeadlessGame, AnEarthquakeHoldsTheAftermathUntilItHasSettled) {
    OpenTitleMenu();
    for (Player& p : g_game.players) p.human = 0;
    g_game.event_roll = 99;  // no town event of its own
    RequestMode(kModeAftermath);
    ASSERT_GT(StepsUntilMode(kModeAftermath, 200), 0);
    WaitForFadeToEnd();
    // The earthquake must set the event animation flag to 1 before the loop, so that its clearing
    // can be observed.
    StartEarthquake();
    ASSERT_EQ(g_game.event_animation, 1);

    bool shook = false;
    int settled_at = -1;
    int frame = 0;
    // The loop runs until the scene starts leaving or 600 frames pass; frame then holds the number
    // of steps taken.
    for (; frame < 600 && !Leaving(); ++frame) {
        Step();
        if (g_draw_offset_x != 0 || g_draw_offset_y != 0) shook = true;
        // Only the first frame where the animation flag drops to 0 is recorded, and both draw
        // offsets must already be back at 0 on that frame.
        if (settled_at < 0 && g_game.event_animation == 0) {
            settled_at = frame;
            EXPECT_EQ(g_draw_offset_x, 0);
            EXPECT_EQ(g_draw_offset_y, 0);
        }
    }
    EXPECT_TRUE(shook);
    ASSERT_GT(settled_at, 0);
    EXPECT_GT(settled_at, 200) << "long enough that the scene would otherwise have moved on";
    EXPECT_TRUE(Leaving());
    EXPECT_GE(frame, settled_at) << "the scene moved on only after the animation";
    // A pending switch or a running fade has not yet changed the mode, so the aftermath is still
    // current.
    EXPECT_EQ(g_current_mode, kModeAftermath);
}

TEST_F(HeadlessGame, TheWinnersEndingThenStaffRollThenClosingPictureThenTitle) {
    // No game can be played to its end here yet, so the last ranking is prepared by hand: player 2,
    // character 3, has won.
    flow_test::UseShortMessages();
    OpenTitleMenu();
    // Rank r goes to player (r + 2) % kPlayers, so rank 0, the winner, is player 2, whose
    // character is 3.
    for (int p = 0; p < kPlayers; ++p) {
        g_game.players[static_cast<size_t>(p)].character = p + 1;
        g_game.rank_to_player[static_cast<size_t>(p)] = (p + 2) % kPlayers;
    }
    g_game.players[2].character = 3;
    // Sprite 9, the ending picture, starts at full tint so that its dimming during the staff roll
    // can be measured later.
    g_sprites[9].tint_red = g_sprites[9].tint_green = g_sprites[9].tint_blue = 255.0;

    RequestMode(kModeAnnounceGameOver);
    ASSERT_GT(StepsUntilMode(kModeAnnounceGameOver, 200), 0);
    ASSERT_GT(StepsUntilMode(kModeEndingStory, 400), 0);
    WaitForFadeToEnd();
    bool picture_shown = false;
    for (Task* task = g_task_head; task != nullptr; task = task->next)
        picture_shown = picture_shown || (task->group == kGroupScene && task->sprite == 9);
    EXPECT_TRUE(picture_shown);

    std::vector<int> pages;
    // Each turn waits 30 frames, records the page only if it has changed, then confirms; at most
    // 30 turns are taken.
    for (int turn = 0; turn < 30 && g_current_mode == kModeEndingStory; ++turn) {
        Steps(30);
        if (g_current_mode != kModeEndingStory) break;
        if (pages.empty() || pages.back() != g_current_message) pages.push_back(g_current_message);
        Press(Key::Space);
    }
    std::vector<int> expected;
    for (int page = 143; page <= 153; ++page) expected.push_back(page);
    EXPECT_EQ(pages, expected);
    ASSERT_EQ(g_current_mode, kModeStaffRoll);

    // The staff roll must last between 1450 and 1550 frames before the closing picture.
    const int roll_frames = StepsUntilMode(kModeClosingPicture, 1700);
    EXPECT_GT(roll_frames, 1450);
    EXPECT_LT(roll_frames, 1550);
    std::vector<double> lines_left;
    // Scene tasks at priority 100, other than the picture, are the staff roll lines still present.
    for (Task* task = g_task_head; task != nullptr; task = task->next)
        if (task->group == kGroupScene && task->priority == 100 && task->sprite != 9)
            lines_left.push_back(task->y);
    EXPECT_EQ(lines_left, std::vector<double>{20000}) << "only the last line stays, in the middle";
    // Green falling from 255 to at most 130 shows the picture has been dimmed.
    EXPECT_LE(g_sprites[9].tint_green, 130.0);

    Steps(20);
    Press(Key::Space);
    EXPECT_GT(StepsUntilMode(kModeTitle, 200), 0);
}

}  // namespace
