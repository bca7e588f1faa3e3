#include "game/shell/shell.h"
#include "game/modes/timer_ticks.h"

#include <gtest/gtest.h>

#include "game/modes/game_modes.h"

namespace {

struct GeometryCase {
    ScreenRect work_area;
    bool windowed;
    int scale;
    FrameMetrics frame;
    ScreenRect expected;
};

TEST(MainWindowGeometry, CentredRectangleBeginsWhereTheFrameBegins) {
    const GeometryCase cases[] = {
        // A 1920 × 1050 work area (a panel below): the client 640 × 480 plus a 3-pixel frame and 23-pixel
        // caption.
        {{0, 0, 1920, 1050}, true, 1, {3, 26, 3}, {640, 285, 640 + 646, 285 + 509}},
        {{0, 0, 1920, 1050}, false, 1, {3, 26, 3}, {640, 285, 1280, 765}},
        // Twice over: the client 1280 × 960 centred, the frame around it.
        {{0, 0, 1920, 1050}, true, 2, {3, 26, 3}, {320, 45, 320 + 1286, 45 + 989}},
        // Full screen is 640 × 480 whatever the window scale.
        {{0, 0, 1920, 1050}, false, 2, {3, 26, 3}, {640, 285, 1280, 765}},
        // A panel on the left and an odd size: integer division truncates toward zero.
        {{64, 0, 1025, 769}, true, 1, {0, 0, 0}, {224, 144, 864, 624}},
        // A work area left of the primary screen.
        {{-1921, 0, 0, 1080}, false, 1, {0, 0, 0}, {-1280, 300, -640, 780}},
    };
    for (const GeometryCase& c : cases) {
        const ScreenRect r = ComputeMainWindowRect(c.work_area, c.windowed, c.scale, c.frame);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

class WindowProcedureTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_quit_request = g_reset_request = 0;
        g_tick_1000ms = g_tick_100ms = 0;
    }
};

TEST_F(WindowProcedureTest, EscapeQuitsOnTheTitleAndRestartsElsewhere) {
    g_current_mode = kModeTitle;
    MainWindowProcedure({WindowMessageKind::KeyDown, kWindowKeyEscape});
    EXPECT_EQ(g_quit_request, 1);
    EXPECT_EQ(g_reset_request, 0);

    g_quit_request = 0;
    g_current_mode = kModeRoundSummary;
    MainWindowProcedure({WindowMessageKind::KeyDown, kWindowKeyEscape});
    EXPECT_EQ(g_reset_request, 1);
    EXPECT_EQ(g_quit_request, 0);

    g_reset_request = 0;
    MainWindowProcedure({WindowMessageKind::KeyDown, kWindowKeyOther});
    MainWindowProcedure({WindowMessageKind::SysKeyDown, kWindowKeyOther});
    EXPECT_EQ(g_reset_request + g_quit_request, 0);
}

TEST_F(WindowProcedureTest, TimersSetTheTickFlagsOnlyOnceStarted) {
    g_started = 0;
    MainWindowProcedure({WindowMessageKind::Timer, kSecondTimerId});
    EXPECT_EQ(g_tick_1000ms, 0);
    g_started = 1;
    MainWindowProcedure({WindowMessageKind::Timer, kSecondTimerId});
    EXPECT_EQ(g_tick_1000ms, 1);
    EXPECT_EQ(g_tick_100ms, 0);
    MainWindowProcedure({WindowMessageKind::Timer, kTenthTimerId});
    EXPECT_EQ(g_tick_100ms, 1);
    g_started = 0;
}

}  // namespace
