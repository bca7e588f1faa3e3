#include "game/modes/game_modes.h"

#include <gtest/gtest.h>

#include "game/rules/game_state.h"
#include "game/scenes/street.h"
#include "game/widgets/countdown_sound.h"
#include "game/widgets/scene_busy.h"
#include "tests/game/support/headless_game.h"

namespace {

using test_support::HeadlessGame;

TEST_F(HeadlessGame, StartUpGoesThroughTheRestartToTheTitleBehindTheFade) {
    EXPECT_EQ(g_current_mode, kModeStartUp);  // it runs the restart's actions without becoming kModeRestart
    EXPECT_NE(g_fade_task, nullptr);
    // The fade darkens for 37 frames (total 296); the switch is carried out in the frame after that.
    EXPECT_EQ(StepsUntilMode(kModeTitle), 38);
    EXPECT_TRUE(PointerTaskExists());
    EXPECT_EQ(g_task_groups[1].run, 1);
    EXPECT_EQ(g_task_groups[2].draw, 0);
}

TEST_F(HeadlessGame, RequestingTheCurrentModeRunsOnlyThePrologue) {
    ASSERT_EQ(StepsUntilMode(kModeTitle), 38);
    for (int i = 0; i < 50; ++i) Step();  // the fade has gone: the counter counts
    const int32_t counter = g_mode_frame_counter;
    ASSERT_GT(counter, 0);
    SetConfirmed(2, 1);
    g_scene_busy = 1;
    const int32_t tasks = g_task_count;
    RequestMode(kModeTitle);
    Step();
    EXPECT_EQ(g_current_mode, kModeTitle);
    EXPECT_EQ(Confirmed(2), 0);
    EXPECT_EQ(g_scene_busy, 0);
    EXPECT_EQ(g_switch_pending, 0);
    EXPECT_EQ(g_mode_frame_counter, counter + 1);
    EXPECT_EQ(g_task_count, tasks);  // the title's tasks were not made again, the switch task is gone
}

// The scenes' own flags: the street's last door is forgotten as soon as a mode is asked for, the countdown
// starts on "pin" again only once the mode is entered.
TEST_F(HeadlessGame, AModeRequestForgetsTheLastDoorAndItsEntryRestartsTheCountdownSound) {
    ASSERT_EQ(StepsUntilMode(1), 38);
    WaitForFadeToEnd();
    g_last_door = kDoorHome;
    g_countdown_pin_next = 0;
    RequestMode(kModeTitleMenu);
    EXPECT_EQ(g_last_door, -1);
    EXPECT_EQ(g_countdown_pin_next, 0);
    ASSERT_EQ(StepsUntilMode(kModeTitleMenu), 1);
    EXPECT_EQ(g_countdown_pin_next, 1);
}

TEST_F(HeadlessGame, ReturnModeIsKeptByRequestModeReturningOnly) {
    ASSERT_EQ(StepsUntilMode(kModeTitle), 38);
    RequestModeReturning(kModePause, kModeLotSale);
    EXPECT_EQ(g_return_mode, kModeLotSale);
    RequestMode(2);
    EXPECT_EQ(g_return_mode, 0);
    ASSERT_EQ(StepsUntilMode(2), 1);  // both switches ran in one pass; the later one won

    // 19 has no entry actions of its own, so it is still the mode at the end of the frame that enters it.
    WaitForFadeToEnd();  // fade frames are not counted
    RequestModeReturning(kModePause, 19);
    ASSERT_EQ(StepsUntilMode(kModePause), 1);
    // The pause lasts 201 counted frames, then fades back to the return mode.
    EXPECT_EQ(StepsUntilMode(19), 201 + 38);
}

// A step that asks for the next mode behind a fade asks once: the switch waits for the dark, and more
// switch tasks would each enter the next mode again, clearing the flags its entry set.
TEST_F(HeadlessGame, AModeThatAskedToLeaveAsksOnce) {
    ASSERT_EQ(StepsUntilMode(kModeTitle), 38);
    WaitForFadeToEnd();
    RequestMode(kModeAnnounceRules);
    ASSERT_EQ(StepsUntilMode(kModeAnnounceRules), 1);
    ASSERT_GT(StepsUntilMode(kModeRoundSummary, 1000), 0);  // the step times out and fades to the summary
    int switch_tasks = 0;
    for (Task* task = g_task_head; task != nullptr; task = task->next) {
        switch_tasks += task->on_update == ModeSwitchStep;
    }
    EXPECT_EQ(switch_tasks, 0);
    EXPECT_EQ(g_scene_busy, 1) << "the summary's presentation holds the mode";
}

TEST_F(HeadlessGame, ConfirmOnTheTitleOpensTheMenu) {
    UseScriptedInput(true);
    ASSERT_EQ(StepsUntilMode(kModeTitle), 38);
    SetScriptedKey(Key::Space, true);
    // The title's step asks; the switch task carries it out a frame later.
    EXPECT_EQ(StepsUntilMode(kModeTitleMenu), 2);
    UseScriptedInput(false);
}

TEST_F(HeadlessGame, EscapeDuringASwitchRestartsWithoutGroupZero) {
    ASSERT_EQ(StepsUntilMode(kModeTitle), 38);
    WaitForFadeToEnd();
    ASSERT_EQ((RequestMode(2), StepsUntilMode(2)), 1);
    StartFade();
    RequestMode(14);
    PostWindowMessage({WindowMessageKind::KeyDown, kWindowKeyEscape});
    // The switch to 14 is carried out first, once the fade has darkened; the same frame then serves the
    // waiting reset the hard way, group 0 and all.
    EXPECT_EQ(StepsUntilMode(kModeRestart, 40), 38);
    EXPECT_FALSE(PointerTaskExists());
    EXPECT_EQ(StepsUntilMode(kModeTitle), 38);
    EXPECT_FALSE(PointerTaskExists());  // made once per program run only
}

TEST_F(HeadlessGame, EscapeWithNoSwitchPendingRestartsAndKeepsThePointer) {
    ASSERT_EQ(StepsUntilMode(kModeTitle), 38);
    WaitForFadeToEnd();
    ASSERT_EQ((RequestMode(2), StepsUntilMode(2)), 1);
    PostWindowMessage({WindowMessageKind::KeyDown, kWindowKeyEscape});
    EXPECT_EQ(StepsUntilMode(kModeTitle), 1 + 38);
    EXPECT_TRUE(PointerTaskExists());
}

TEST_F(HeadlessGame, EscapeOnTheTitleEndsTheProgram) {
    ASSERT_EQ(StepsUntilMode(kModeTitle), 38);
    PostWindowMessage({WindowMessageKind::KeyDown, kWindowKeyEscape});
    Step();
    int exit_code = -1;
    EXPECT_FALSE(DispatchPendingMessages(exit_code));
    EXPECT_EQ(exit_code, 0);
    EXPECT_FALSE(MainWindowExists());
}

}  // namespace
