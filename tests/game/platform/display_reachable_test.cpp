// Whether the game can show a window, from the video driver asked for and the display names it finds.
#include <gtest/gtest.h>

#include "game/platform/system.h"

namespace {

TEST(DisplayReachable, OnlyADriverThatNeedsADisplayGoesWithoutOne) {
    struct Case {
        std::string_view driver, x_display, wayland_display;
        bool reachable;
    };
    const Case cases[] = {
        {"", "", "", false},
        {"", ":0", "", true},
        {"", "", "wayland-0", true},
        {"x11", ":0", "", true},
        {"x11", "", "wayland-0", false},
        {"wayland", "", "wayland-0", true},
        {"wayland", ":0", "", false},
        {"dummy", "", "", true},
        {"offscreen", "", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayReachable(c.driver, c.x_display, c.wayland_display), c.reachable)
            << "driver \"" << c.driver << "\" X \"" << c.x_display << "\" Wayland \"" << c.wayland_display
            << "\"";
    }
}

}  // namespace
