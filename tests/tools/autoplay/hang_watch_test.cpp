// The hang watch: a mode that runs on its own is reported once it has stood for the limit, while the
// modes that wait for a person never are.

#include "tools/autoplay/hang_watch.h"

#include <gtest/gtest.h>

#include "game/modes/game_modes.h"

namespace {

constexpr long kLimit = HangWatch::kFramesWithoutChange;

TEST(HangWatch, AModeThatRunsOnItsOwnHangsAtTheLimit) {
    HangWatch watch;
    EXPECT_TRUE(watch.Observe(100, kModeComputerTurn, true));
    EXPECT_FALSE(watch.Observe(101, kModeComputerTurn, false));
    EXPECT_FALSE(watch.Hung(100 + kLimit - 1));
    EXPECT_TRUE(watch.Hung(100 + kLimit));
    // Entering the mode again starts the count afresh.
    EXPECT_TRUE(watch.Observe(5000, kModeComputerTurn, true));
    EXPECT_FALSE(watch.Hung(100 + kLimit));
    EXPECT_EQ(watch.LastChange(), 5000);
}

TEST(HangWatch, ModesThatWaitForAPersonNeverHang) {
    for (const int32_t mode : {kModeTitle, kModeTitleMenu, kModeCharacterSelection, kModeClosingPicture}) {
        SCOPED_TRACE(mode);
        HangWatch watch;
        watch.Observe(100, mode, true);
        EXPECT_FALSE(watch.Hung(100 + 10 * kLimit));
    }
}

}  // namespace
