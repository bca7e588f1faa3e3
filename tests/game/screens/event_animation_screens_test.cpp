// Each family of event animations over the town, drawn with the built game's pictures: the picture is not
// black and changes from the frame before the event, and an animation that holds the scene lets go of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/modes/game_modes.h"
#include "game/platform/compositor.h"
#include "game/rules/game_state.h"
#include "game/rules/new_game.h"
#include "game/tasks/task_list.h"
#include "game/widgets/board_view.h"
#include "game/widgets/event_animations.h"
#include "game/widgets/scene_busy.h"
#include "tests/game/support/game_test_support.h"
#include "tests/game/support/headless_game.h"

namespace {

constexpr int32_t kBuiltLot = 10;

struct AnimationCase {
    const char* name;
    void (*start)();
    bool holds;  // whether the scene waits for it
};

void PrintTo(const AnimationCase& c, std::ostream* out) { *out << c.name; }

const AnimationCase kFamilies[] = {
    {"shower", [] { StartShower(360); }, true},
    {"typhoon", [] { StartTyphoon(1); }, true},
    {"picture_overlay", StartPictureOverlay, true},
    {"earthquake", StartEarthquake, true},
    {"market_loss", StartMarketLoss, false},
    {"burn_out", [] { StartBurnOut(kBuiltLot); }, true},
    {"falling_object", [] { StartFallingObject(kBuiltLot); }, true},
    {"lot_marker", [] { MarkLot(kBuiltLot); }, false},
};

std::vector<uint32_t> CurrentFrame() {
    return {FramePixels(), FramePixels() + static_cast<size_t>(kFrameWidth) * kFrameHeight};
}

int LitPixels(const std::vector<uint32_t>& frame) {
    return static_cast<int>(std::count_if(frame.begin(), frame.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0; }));
}

int ChangedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int changed = 0;
    for (size_t i = 0; i < a.size(); ++i) changed += a[i] != b[i] ? 1 : 0;
    return changed;
}

class EventAnimationScreens : public test_support::HeadlessGame,
                              public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(EventAnimationScreens, TheTownChangesVisiblyAndAHeldSceneIsLetGo) {
    const AnimationCase& family = GetParam();
    OpenTitleMenu();
    NewGameSetUp();
    for (Player& p : g_game.players) p.human = 0;
    Lot& lot = g_game.lots[static_cast<size_t>(kBuiltLot)];
    lot.owner = 0;
    lot.building = 11;
    lot.growth_steps = 3;
    g_game.event_roll = 99;  // the aftermath brings no event of its own
    RequestMode(kModeAftermath);
    ASSERT_GT(StepsUntilMode(kModeAftermath, 200), 0);
    WaitForFadeToEnd();
    // The town as the event phase shows it; the scene is kept busy so that it stays for the whole test.
    LoadTexture("grp/event1.dds", kSlotScene);
    ShowBoardScene();
    CreateZoomPicture(kGroupScene);
    g_scene_busy = 1;
    Steps(3);
    const std::vector<uint32_t> before = CurrentFrame();
    const int all = kFrameWidth * kFrameHeight;
    ASSERT_GT(LitPixels(before), all / 2) << "the town is drawn before the event";

    family.start();
    EXPECT_EQ(g_game.event_animation, family.holds ? 1 : 0);
    int most_changed = 0;
    int least_lit = all;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const std::vector<uint32_t> now = CurrentFrame();
        most_changed = std::max(most_changed, ChangedPixels(before, now));
        least_lit = std::min(least_lit, LitPixels(now));
    }
    EXPECT_GT(least_lit, all / 4) << "the picture went (nearly) black";
    EXPECT_GT(most_changed, 200) << "the event did not show";

    int frames = 0;
    while (g_game.event_animation != 0 && frames < 3000) {
        Step();
        ++frames;
    }
    EXPECT_EQ(g_game.event_animation, 0) << "the animation never let the scene go";
    EXPECT_EQ(g_draw_offset_x, 0);
    EXPECT_EQ(g_draw_offset_y, 0);
    EXPECT_EQ(g_current_mode, kModeAftermath);
}

INSTANTIATE_TEST_SUITE_P(Families, EventAnimationScreens, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<AnimationCase>& family) { return std::string(family.param.name); });

}  // namespace
