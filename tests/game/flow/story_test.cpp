// Story pages and announcements: the story driver's pages and how a reader turns them, the opening story
// played from the title menu, and the banner and message of each announcement.
#include "game/scenes/story.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "game/graphics/display.h"
#include "game/graphics/messages.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/tasks/task_list.h"
#include "game/widgets/story_pages.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/flow/short_messages.h"
#include "tests/game/support/headless_game.h"

namespace {

// The driver on its own: each frame runs the tasks, then the story modes' step as the frame driver does.
class StoryDriverTest : public flow_test::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        g_fade_task = nullptr;
        g_current_mode = kModeEndingStory;
        g_page_advance = 0;
        g_mouse = MouseInput{};
        g_current_message = -1;
        g_message_window = nullptr;
        std::memset(g_pressed, 0, sizeof g_pressed);
    }
    void TearDown() override {
        std::memset(g_pressed, 0, sizeof g_pressed);
        g_fade_task = nullptr;
        g_current_mode = kModeNone;
        FlowTest::TearDown();
    }

    static void Frame(bool confirm = false) {
        g_pressed[1][kConfirm] = confirm ? 1 : 0;
        RunTasks();
        StoryPageStep(ModeInput{});
        g_pressed[1][kConfirm] = 0;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the page on screen is typed out.
    static void FinishTyping() {
        for (int i = 0; i < 300 && g_message_window != nullptr; ++i) Frame();
        ASSERT_EQ(g_message_window, nullptr);
    }
    static int MessageTasks() {
        int count = 0;
        for (Task* task = g_task_head; task != nullptr; task = task->next) {
            count += task->group == kGroupMessage;
        }
        return count;
    }
};

TEST_F(StoryDriverTest, ConfirmWhileTypingShowsTheRestThenTheNextConfirmTurnsThePage) {
    flow_test::UseShortMessages(40);
    CreateStoryDriver(5);
    Frames(10);
    ASSERT_EQ(g_current_message, 5);
    ASSERT_NE(g_message_window, nullptr);
    Frame(true);
    EXPECT_EQ(g_current_message, 5);
    EXPECT_EQ(g_page_advance, 0);
    ASSERT_NE(g_message_window, nullptr);
    EXPECT_EQ(g_message_window->w1, 1.0) << "one code a frame";
    EXPECT_EQ(g_message_window->w6, 1.0) << "glyphs at full size";
    Frame(true);  // still typing: hurried again, the page stays
    EXPECT_EQ(g_current_message, 5);
    FinishTyping();
    EXPECT_GT(MessageTasks(), 0) << "the finished page stays on screen";
    Frame(true);
    EXPECT_EQ(MessageTasks(), 0) << "the step cleared the page away";
    EXPECT_EQ(g_page_advance, 0);
    Frame();
    EXPECT_EQ(g_current_message, 6);
}

TEST_F(StoryDriverTest, WithoutInputAPageTurnsAfterItsReadingTime) {
    flow_test::UseShortMessages(3);
    CreateStoryDriver(5);
    Frame();
    ASSERT_EQ(g_current_message, 5);
    int frames = 0;
    while (g_current_message == 5 && frames < 1000) {
        Frame();
        ++frames;
    }
    // Shown at age 0 (then set to 5); read until age 481; the next page one frame after that.
    EXPECT_EQ(frames, 477);
    EXPECT_EQ(g_current_message, 6);
}

TEST_F(StoryDriverTest, PagesWrapAfter167) {
    flow_test::UseShortMessages();
    Task* driver = CreateStoryDriver(167);
    Frame();
    EXPECT_EQ(g_current_message, 167) << "an ending's last page is shown when a driver begins with it";
    EXPECT_EQ(driver->param, 0);
    FinishTyping();
    Frame(true);
    Frame();
    EXPECT_EQ(g_current_message, 0);
}

int g_staff_rolls = 0;
void CountStaffRoll() {
    ++g_staff_rolls;
}

TEST_F(StoryDriverTest, AnEndingStopsBeforeTheNextCharactersFirstPage) {
    flow_test::UseShortMessages();
    g_staff_rolls = 0;
    CreateStoryDriver(150, CountStaffRoll);
    std::vector<int> pages;
    for (int page = 0; page < 6; ++page) {
        Frame();
        if (g_staff_rolls != 0) break;
        pages.push_back(g_current_message);
        FinishTyping();
        Frame(true);
    }
    EXPECT_EQ(pages, (std::vector<int>{150, 151, 152, 153}));
    EXPECT_EQ(g_staff_rolls, 1);
    // No fade: the switch task, behind the driver in the list, carried the request out in the same pass.
    EXPECT_EQ(g_fade_task, nullptr);
    EXPECT_EQ(g_current_mode, kModeStaffRoll);
    Frames(3);
    EXPECT_EQ(g_staff_rolls, 1) << "the driver has ended";
}

// The opening played from the title menu's last row, confirmed page by page, back to the title.
using test_support::HeadlessGame;

TEST_F(HeadlessGame, OpeningStoryPagesFromTheTitleMenu) {
    flow_test::UseShortMessages();
    OpenTitleMenu();
    Press(Key::Up);
    Press(Key::Space);
    ASSERT_GT(StepsUntilMode(kModeOpeningStory, 100), 0);
    std::vector<int> pages;
    for (int turn = 0; turn < 40; ++turn) {
        Steps(30);  // the page is typed out
        if (g_current_mode != kModeOpeningStory) break;
        if (pages.empty() || pages.back() != g_current_message) {
            pages.push_back(g_current_message);
            if (g_current_message == 1 || g_current_message == 19) {
                EXPECT_EQ(g_background_brightness, 0.5);
                EXPECT_TRUE(g_task_groups[kGroupPanel].draw);
            }
            if (g_current_message == 7) {
                EXPECT_EQ(g_background_brightness, 0.25);
            }
        }
        Press(Key::Space);
    }
    std::vector<int> expected = {1};
    for (int page = 3; page <= 10; ++page) expected.push_back(page);
    for (int page = 19; page <= 27; ++page) expected.push_back(page);
    EXPECT_EQ(pages, expected);
    EXPECT_EQ(g_current_mode, kModeTitle);
}

// Announcements: 1 the start, 2 and 3 the rules, 4 the final round, 5 the end; each with its message.
struct AnnouncementCase {
    int mode;
    double x;
    double scale;
    bool slides_in;
};
void PrintTo(const AnnouncementCase& c, std::ostream* out) {
    *out << "mode " << c.mode;
}

class AnnouncementTest : public StoryDriverTest, public ::testing::WithParamInterface<AnnouncementCase> {};

TEST_P(AnnouncementTest, BannerAndMessage) {
    flow_test::UseShortMessages();
    const AnnouncementCase c = GetParam();
    g_current_mode = kModeTitle;
    EnterMode(c.mode);
    Task* banner = nullptr;
    for (Task* task = g_task_head; task != nullptr; task = task->next) {
        if (task->group == kGroupMessage && task->sprite == 11) banner = task;
    }
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->x, c.x);
    EXPECT_EQ(banner->y, 16000);
    EXPECT_EQ(banner->scale_x, c.scale);
    EXPECT_EQ(banner->priority, 60);
    EXPECT_EQ(banner->on_update, c.slides_in ? SlideInShrink : GrowSlideOut);
    EXPECT_EQ(g_current_message, 178 + c.mode - kModeAnnounceStart + 1);
    ASSERT_NE(g_message_window, nullptr);
    EXPECT_EQ(g_message_window->y, 372) << "a window at 360";
}

INSTANTIATE_TEST_SUITE_P(Modes, AnnouncementTest,
                         ::testing::Values(AnnouncementCase{kModeAnnounceStart, 64000, 1.0, true},
                                           AnnouncementCase{kModeAnnounceEasyRules, 28800, 0.5, false},
                                           AnnouncementCase{kModeAnnounceRules, 28800, 0.5, false},
                                           AnnouncementCase{kModeAnnounceFinalRound, 64000, 1.0, true},
                                           AnnouncementCase{kModeAnnounceGameOver, 28800, 0.5, false}));

}  // namespace
