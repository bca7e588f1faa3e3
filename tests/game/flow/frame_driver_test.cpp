#include "game/modes/frame_driver.h"

#include <gtest/gtest.h>

namespace {

struct PacingCase {
    uint32_t clock;
    uint32_t now;
    bool due;
    uint32_t clock_after;
};

TEST(FramePacing, MoreThanSixteenPointSixMillisecondsMakeAFrame) {
    const PacingCase cases[] = {
        {1000, 1016, false, 1000},
        {1000, 1017, true, 1000},
        {0xFFFFFFF0u, 0x00000001u, false, 0x00000001u},  // the counter wrapped: the clock restarts from now
        {0xFFFFFFE0u, 0xFFFFFFF1u, true, 0xFFFFFFE0u},  // near the top, not yet wrapped
    };
    for (const PacingCase& c : cases) {
        uint32_t clock = c.clock;
        EXPECT_EQ(FrameDue(c.now, clock), c.due) << c.clock << " " << c.now;
        EXPECT_EQ(clock, c.clock_after);
    }
    // After a wrap the next frame follows 17 ms after the new reading.
    uint32_t clock = 0xFFFFFFF0u;
    FrameDue(5, clock);
    EXPECT_FALSE(FrameDue(21, clock));
    EXPECT_TRUE(FrameDue(22, clock));
}

}  // namespace
