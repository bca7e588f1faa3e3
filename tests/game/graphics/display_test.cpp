#include "game/graphics/display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"
#include "game/tasks/task_list.h"
#include "tests/game/support/game_test_support.h"

namespace {

using test_support::FramePixel;
using test_support::Rgb;

TEST(Brightness, StepsByFiveHundredthsAndSnapsOnTheLastStep) {
    double shown = 0.3;
    int frames = 0;
    while (shown != 1.0 && frames < 100) {
        const double before = shown;
        shown = StepBrightness(shown, 1.0);
        ++frames;
        if (shown != 1.0) {
            EXPECT_NEAR(shown - before, 0.05, 1e-9);
        }
    }
    EXPECT_EQ(shown, 1.0);
    EXPECT_EQ(frames, 14);
    EXPECT_NEAR(StepBrightness(0.3, 1.0), 0.35, 1e-12);
    EXPECT_NEAR(StepBrightness(1.0, 0.0), 0.95, 1e-12);
    EXPECT_EQ(StepBrightness(0.51, 0.5), 0.5);
}

TEST(FillColor, ChannelsAreScaledTruncatedAndMasked) {
    EXPECT_EQ(PackFillColor(1.0, 0.0, 0.0, 1.0), 0xFFFF0000u);
    EXPECT_EQ(PackFillColor(0.0, 0.0, 0.0, 0.5), 0x7F000000u);
    EXPECT_EQ(PackFillColor(1.5, 0.0, 0.0, 1.0) >> 16 & 0xFF, 0x7Eu);  // 382 keeps its low 8 bits
    EXPECT_EQ(PackFillColor(0.0, 0.999, 0.0, 0.0), 0x0000FE00u);
}

TEST(FillRect, BlendsOverTheFrame) {
    ClearFrame(0xC86432);
    FillRect(10, 20, 30, 40, 0.0, 0.0, 0.0, 0.5);
    EXPECT_EQ(Rgb(FramePixel(10, 20)), 0x643219u);  // every channel halved
    EXPECT_EQ(Rgb(FramePixel(39, 59)), 0x643219u);
    EXPECT_EQ(Rgb(FramePixel(40, 59)), 0xC86432u);  // right and bottom edges are exclusive
    EXPECT_EQ(Rgb(FramePixel(39, 60)), 0xC86432u);
    EXPECT_EQ(Rgb(FramePixel(9, 20)), 0xC86432u);

    FillRect(0, 0, 1, 1, 1.0, 0.0, 0.0, 1.0);
    EXPECT_EQ(Rgb(FramePixel(0, 0)), 0xFF0000u);
}

// The square (-50..50) seen from the eye, by the same look-at and perspective the projection uses:
// half extent = 50 / depth * cot(fov / 2) in normalised units, the x one divided by the 4:3 aspect.
TEST(Background, ProjectedSquareAtBothCameraDistances) {
    const double cot = 1.0 / std::tan(0.7853982 / 2.0);
    for (const double depth : {75.0, 90.0}) {
        const ScreenArea area = ProjectBackgroundSquare(0, 0, static_cast<float>(depth));
        const double half_x = 50.0 / depth * cot / (640.0 / 480.0) * 320.0;
        const double half_y = 50.0 / depth * cot * 240.0;
        EXPECT_NEAR(area.left, 320.0 - half_x, 1e-3) << depth;
        EXPECT_NEAR(area.right, 320.0 + half_x, 1e-3) << depth;
        EXPECT_NEAR(area.top, 240.0 - half_y, 1e-3) << depth;
        EXPECT_NEAR(area.bottom, 240.0 + half_y, 1e-3) << depth;
    }
    const ScreenArea near = ProjectBackgroundSquare(0, 0, 75);
    EXPECT_LT(near.left, -60);  // more than fills the screen
    EXPECT_GT(near.bottom, 600);
    const ScreenArea far = ProjectBackgroundSquare(0, 0, 90);
    EXPECT_NEAR(far.left, -1.9, 0.05);  // nearly exactly the screen's width
    EXPECT_NEAR(far.right, 641.9, 0.05);
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CreateDisplay(), 1); }
    void TearDown() override { ReleaseDisplay(); }
};

TEST_F(RenderTest, EmptySlotZeroLeavesBlack) {
    ClearFrame(0x123456);
    RenderFrame();
    EXPECT_EQ(test_support::ChangedBox(0), (test_support::Box{kFrameWidth, kFrameHeight, 0, 0}));
}

TEST_F(RenderTest, BackgroundIsMappedUnmirroredAndDimmed) {
    // Left half red, right half blue: at eye 90 the screen's left edge shows red and its right edge blue.
    Picture picture = test_support::SolidPicture(64, 64, 0xFFFF0000);
    for (int y = 0; y < 64; ++y) {
        for (int x = 32; x < 64; ++x) picture.pixels[static_cast<size_t>(y) * 64 + x] = 0xFF0000FF;
    }
    PutTextureInSlot(0, CreateTexture(picture));
    SetCameraEye(0, 0, 90);
    g_shown_brightness = g_background_brightness = 1.0;
    RenderFrame();
    EXPECT_EQ(Rgb(FramePixel(20, 240)), 0xFF0000u);
    EXPECT_EQ(Rgb(FramePixel(620, 240)), 0x0000FFu);

    g_background_brightness = 0.5;  // the shown value follows one step per drawn frame
    for (int i = 0; i < 10; ++i) RenderFrame();
    EXPECT_NEAR(g_shown_brightness, 0.5, 1e-9);
    EXPECT_NEAR(static_cast<double>(FramePixel(20, 240) >> 16 & 0xFF), 127.5, 1.0);
}

TEST_F(RenderTest, ARepeatedBackgroundIsTheSameDrawingAndFollowsEveryChange) {
    // A picture with detail in both directions, seen from far enough that it covers only part of the screen.
    Picture picture = test_support::SolidPicture(64, 64, 0xFF000000);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        picture.pixels[i] |= static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFFu;
    }
    const auto frame = [] { return std::vector<uint32_t>(FramePixels(), FramePixels() + kFrameWidth * kFrameHeight); };
    // A new texture of the same picture is drawn afresh.
    const auto fresh = [&] {
        PutTextureInSlot(0, CreateTexture(picture));
        RenderFrame();
        return frame();
    };
    SetCameraEye(0, 0, 200);
    g_shown_brightness = g_background_brightness = 0.8;
    const std::vector<uint32_t> first = fresh();
    ClearFrame(0x123456);
    RenderFrame();
    EXPECT_EQ(frame(), first);

    g_shown_brightness = g_background_brightness = 1.0;
    RenderFrame();
    const std::vector<uint32_t> brighter = frame();
    EXPECT_NE(brighter, first);
    EXPECT_EQ(fresh(), brighter);

    SetCameraEye(0, 0, 90);
    RenderFrame();
    const std::vector<uint32_t> nearer = frame();
    EXPECT_NE(nearer, brighter);
    EXPECT_EQ(fresh(), nearer);

    PutTextureInSlot(0, CreateTexture(test_support::SolidPicture(64, 64, 0xFF00FF00)));
    RenderFrame();
    EXPECT_EQ(Rgb(FramePixel(320, 240)), 0x00FF00u);
}

// The overlay lies over the tasks, and the frame after it is taken away shows no trace of it: what a frame
// redraws covers where the overlay was.
TEST_F(RenderTest, TheOverlayLiesOverTheTasksAndGoesWithoutATrace) {
    PutTextureInSlot(0, CreateTexture(test_support::SolidPicture(64, 64, 0xFF204060)));
    SetCameraEye(0, 0, 90);
    g_shown_brightness = g_background_brightness = 1.0;
    ResetTaskGroups();
    TaskSpec spec;
    spec.group = kGroupScene;
    spec.life = 100;
    spec.on_draw = [](Task*) { FillRect(100, 100, 60, 40, 1.0, 0.0, 0.0, 1.0); };
    ASSERT_NE(MakeTask(spec), nullptr);
    RunTasks();
    const auto frame = [] {
        return std::vector<uint32_t>(FramePixels(), FramePixels() + kFrameWidth * kFrameHeight);
    };

    RenderFrame();
    const std::vector<uint32_t> without = frame();
    EXPECT_EQ(Rgb(FramePixel(130, 115)), 0xFF0000u);

    SetFrameOverlay([] { FillRect(120, 110, 80, 20, 0.0, 1.0, 0.0, 1.0); });
    RenderFrame();
    EXPECT_EQ(Rgb(FramePixel(130, 115)), 0x00FF00u);  // over the task
    EXPECT_EQ(Rgb(FramePixel(190, 125)), 0x00FF00u);  // over the background
    EXPECT_EQ(Rgb(FramePixel(110, 135)), 0xFF0000u);  // the task beside it
    EXPECT_EQ(test_support::ChangedBox(0x204060), (test_support::Box{100, 100, 200, 140}));

    SetFrameOverlay(nullptr);
    RenderFrame();
    EXPECT_EQ(frame(), without);
    KillGroups();
    SweepTasks();
}

}  // namespace
