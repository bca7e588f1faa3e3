// The frame on windows and screens of every shape: scaled with its 4:3 shape kept and centred between
// bars, and the pointer on the output taken back to the same frame pixel.
#include "game/platform/frame_fit.h"

#include <gtest/gtest.h>

namespace {

// The frame takes the largest 4:3 size the output holds and is centred: 1920x1080 gives 1440x1080
// with 240 on each side, 1366x768 gives 1024 wide and a left of (1366 - 1024) / 2 = 171, and
// 641x480 leaves a one-pixel bar with the left rounded down to 0.
TEST(FrameFit, TheFrameFillsTheOutputKeepingItsShape) {
    struct Case {
        int output_width, output_height;
        FrameFit fit;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},     {1280, 960, {0, 0, 1280, 960}},
        {1920, 1440, {0, 0, 1920, 1440}}, {1920, 1080, {240, 0, 1440, 1080}},
        {1280, 1024, {0, 32, 1280, 960}}, {2560, 1080, {560, 0, 1440, 1080}},
        {1366, 768, {171, 0, 1024, 768}}, {641, 480, {0, 0, 640, 480}},
        {480, 640, {0, 140, 480, 360}},
    };
    for (const Case& c : cases) {
        const FrameFit fit = FitFrame(c.output_width, c.output_height);
        SCOPED_TRACE(testing::Message() << c.output_width << "x" << c.output_height);
        EXPECT_EQ(fit.left, c.fit.left);
        EXPECT_EQ(fit.top, c.fit.top);
        EXPECT_EQ(fit.width, c.fit.width);
        EXPECT_EQ(fit.height, c.fit.height);
    }
}

// Only whole scales count, taking the smaller of the two fits: 1279x1000 stays at 1 because 1279 /
// 640 is below 2, 3840x2160 gets 4 from 2160 / 480, and 320x200, too small for the frame, still
// gets 1.
TEST(FrameFit, TheLargestScaleIsTheOneTheAreaHoldsWhole) {
    struct Case {
        int area_width, area_height, scale;
    };
    for (const Case c : {Case{640, 480, 1}, Case{1279, 1000, 1}, Case{1280, 959, 1}, Case{1280, 960, 2},
                         Case{1920, 1080, 2}, Case{1920, 1440, 3}, Case{3840, 2160, 4}, Case{320, 200, 1}}) {
        EXPECT_EQ(LargestFrameScale(c.area_width, c.area_height), c.scale)
            << c.area_width << "x" << c.area_height;
    }
}

TEST(FrameFit, ThePointerComesBackToTheFramePixelUnderIt) {
    struct Case {
        FrameFit fit;
        int x, y;
        FramePoint frame;
    };
    const FrameFit one{0, 0, 640, 480}, two{0, 0, 1280, 960}, wide{240, 0, 1440, 1080};
    // At scale 2, two output pixels map to one frame pixel, rounding down even below zero, so -1
    // gives -1 and not 0. Points beside the frame are not clamped: on the wide fit, 239 gives -1
    // and 1680 gives 640.
    const Case cases[] = {
        {one, 0, 0, {0, 0}},         {one, 639, 479, {639, 479}},   {one, -5, 500, {-5, 500}},
        {two, 1, 1, {0, 0}},         {two, 2, 3, {1, 1}},           {two, 1279, 959, {639, 479}},
        {two, -1, -2, {-1, -1}},     {wide, 240, 0, {0, 0}},        {wide, 1679, 1079, {639, 479}},
        {wide, 239, 540, {-1, 240}}, {wide, 1680, 540, {640, 240}}, {wide, 960, 540, {320, 240}},
    };
    for (const Case& c : cases) {
        const FramePoint point = OutputToFrame(c.fit, c.x, c.y);
        EXPECT_EQ(point.x, c.frame.x) << c.fit.width << " wide at " << c.x;
        EXPECT_EQ(point.y, c.frame.y) << c.fit.height << " high at " << c.y;
    }
}

}  // namespace
