/*
 * Drives the sprite drawer against a frame buffer and judges each draw by the box of changed
 * pixels that ChangedBox reads back, and by single pixel colours. Every test runs inside one open
 * sprite batch. SetUp puts a solid white 128 × 128 texture in slot 2, defines sprite 40 as its 48
 * × 64 corner, zeroes the draw offset and opens the batch. TearDown closes the batch and empties
 * the slots. A box is left, top, right, bottom, with right and bottom one past the last pixel, so
 * a 48 × 64 draw at (10, 20) gives {10, 20, 58, 84}.
 */
#include "game/graphics/sprites.h"

#include <gtest/gtest.h>

#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"
#include "tests/game/support/game_test_support.h"

namespace {

using test_support::Box;
using test_support::ChangedBox;
using test_support::FramePixel;
using test_support::Rgb;

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearFrame(0);
        PutTextureInSlot(2, CreateTexture(test_support::SolidPicture(128, 128, 0xFFFFFFFF)));
        DefineSprite(40, 2, 0, 0, 48, 64);
        SetDrawOffset(0, 0);
        BeginSprites();
    }
    void TearDown() override {
        EndSprites();
        EmptyTextureSlots();
    }
};

TEST_F(SpriteTest, ScalingKeepsTheCentre) {
    // Half scale makes the sprite 24 × 32 around the unscaled centre (124, 132), since the
    // unscaled draw spans 100..148 by 100..164; 124 ± 12 and 132 ± 16 give the box below.
    ASSERT_EQ(DrawSpriteScaled(40, 100, 100, 0.5, 0.5), 1);
    EXPECT_EQ(ChangedBox(0), (Box{112, 116, 136, 148}));
}

TEST_F(SpriteTest, UnscaledDrawCopiesTheRectangleExactly) {
    ASSERT_EQ(DrawSprite(40, 10, 20), 1);
    EXPECT_EQ(ChangedBox(0), (Box{10, 20, 58, 84}));
    EXPECT_EQ(FramePixel(10, 20), 0xFFFFFFFFu);
}

TEST_F(SpriteTest, HotSpotIsScaledWithTheSprite) {
    DefineSpriteEx(41, 2, 0, 0, 10, 10, 8, -8);
    ASSERT_EQ(DrawSpriteScaled(41, 100, 100, 2.0, 2.0), 1);
    // Scaled about its centre to 20 × 20 (95..115), then the offset doubled to (16, -16).
    EXPECT_EQ(ChangedBox(0), (Box{111, 79, 131, 99}));
}

TEST_F(SpriteTest, DrawOffsetMovesEverySprite) {
    // The offset is added to every position, so (10, 20) plus (5, -3) puts the sprite at (15, 17).
    SetDrawOffset(5, -3);
    DrawSprite(40, 10, 20);
    EXPECT_EQ(ChangedBox(0), (Box{15, 17, 63, 81}));
}

TEST_F(SpriteTest, OutOfRangeNumbersAndClosedBatchDrawNothing) {
    // 512 and -1 are both numbers that DrawSprite refuses, so each call returns 0 and leaves the
    // frame as it was.
    EXPECT_EQ(DrawSprite(512, 0, 0), 0);
    EXPECT_EQ(DrawSprite(-1, 0, 0), 0);
    // With the batch closed, even a valid sprite returns 0; BeginSprites reopens the batch so that
    // TearDown's EndSprites has one to close.
    EndSprites();
    EXPECT_EQ(DrawSprite(40, 0, 0), 0);
    BeginSprites();
    // ChangedBox reports this inverted box, frame size as start and zero as end, when no pixel
    // changed.
    EXPECT_EQ(ChangedBox(0), (Box{kFrameWidth, kFrameHeight, 0, 0}));
}

TEST_F(SpriteTest, AlphaIsClamped) {
    ClearFrame(0x000000);
    // Alpha 300 draws fully opaque white and -5 draws nothing, leaving black; 128 over black gives
    // about half of 255, checked on blue.
    DrawSpriteAlpha(40, 0, 0, 300);
    EXPECT_EQ(Rgb(FramePixel(0, 0)), 0xFFFFFFu);
    ClearFrame(0x000000);
    DrawSpriteAlpha(40, 0, 0, -5);
    EXPECT_EQ(Rgb(FramePixel(0, 0)), 0u);
    DrawSpriteAlpha(40, 0, 0, 128);
    EXPECT_NEAR(static_cast<double>(FramePixel(0, 0) & 0xFF), 128.0, 1.0);
}

TEST_F(SpriteTest, TintMultipliesTexelsAndLeavesTheRestAlone) {
    PutTextureInSlot(3, CreateTexture(test_support::SolidPicture(4, 4, 0xFF808080)));
    DefineSprite(20, 3, 0, 0, 4, 4);
    // Tint type 1 is red (255, 0, 0), so the grey 0x80 texels keep 0x80 in red only, while pixel
    // (4, 0), just right of the 4 × 4 sprite, keeps the green background.
    SetSpriteTint(20, 1);  // red
    ClearFrame(0x00FF00);
    DrawSprite(20, 0, 0);
    EXPECT_EQ(Rgb(FramePixel(0, 0)), 0x800000u);
    EXPECT_EQ(Rgb(FramePixel(4, 0)), 0x00FF00u);
    SetSpriteTint(20, 9);  // not a colour type: unchanged
    // The tint is still the red set above, so the unknown type was ignored rather than zeroing the
    // channels.
    EXPECT_EQ(g_sprites[20].tint_red, 255);
    EXPECT_EQ(g_sprites[20].tint_green, 0);

    // Half-transparent texels: what lies under them shows through untinted.
    Picture half = test_support::SolidPicture(4, 4, 0x80808080);  // white at alpha 128, premultiplied
    PutTextureInSlot(3, CreateTexture(half));
    ClearFrame(0x00FF00);
    DrawSprite(20, 0, 0);
    const uint32_t pixel = FramePixel(0, 0);
    // Red 128 comes from the tinted premultiplied texel; green is the background weighted by (255
    // - 128) / 255, which is about 127; blue stays near 0.
    EXPECT_NEAR(static_cast<double>(pixel >> 16 & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<double>(pixel >> 8 & 0xFF), 127, 2);
    EXPECT_NEAR(static_cast<double>(pixel & 0xFF), 0, 1);
}

TEST_F(SpriteTest, RotationTurnsClockwiseAboutTheCentre) {
    // A 40 × 4 bar turned by 90 degrees about its centre stands upright around the same centre.
    DefineSprite(42, 2, 0, 0, 40, 4);
    // The bar's centre is (120, 102); turned, it is 4 wide and 40 tall about that point, so x runs
    // 118..122 and y runs 82..122, each within a pixel of rounding.
    ASSERT_EQ(DrawSpriteRotated(42, 100, 100, 1.0, 1.0, 255, 90.0, 0, 0), 1);
    const Box upright = ChangedBox(0);
    EXPECT_NEAR(upright.x0, 118, 1);
    EXPECT_NEAR(upright.x1, 122, 1);
    EXPECT_NEAR(upright.y0, 82, 1);
    EXPECT_NEAR(upright.y1, 122, 1);

    // A marker on the bar's left end: a clockwise quarter turn swings it from nine o'clock up to twelve.
    Picture picture = test_support::SolidPicture(40, 4, 0xFFFFFFFF);
    for (int y = 0; y < 4; ++y) picture.pixels[static_cast<size_t>(y) * 40] = 0xFFFF0000;
    PutTextureInSlot(3, CreateTexture(picture));
    DefineSprite(43, 3, 0, 0, 40, 4);
    ClearFrame(0);
    DrawSpriteRotated(43, 100, 100, 1.0, 1.0, 255, 90.0, 0, 0);
    // The reddish pixels gather above the centre (102), where twelve o'clock is.
    int red_count = 0;
    double red_y = 0;
    for (int y = 70; y < 135; ++y) {
        for (int x = 110; x < 130; ++x) {
            const uint32_t p = FramePixel(x, y);
            // Strong red with weak blue picks out the marker, because the white bar has full blue.
            if ((p >> 16 & 0xFF) > 200 && (p & 0xFF) < 128) {
                ++red_count;
                red_y += y;
            }
        }
    }
    ASSERT_GT(red_count, 0);
    // The bar's top is at 82 and its centre at 102, so a mean row below 86 puts the marker at the
    // top end.
    EXPECT_LT(red_y / red_count, 86.0);
}

// One DrawNumber case: the value, the alignment code, the rectangle it must return, and each digit
// paired with the x where its cell must start.
struct NumberCase {
    int32_t value;
    int32_t alignment;
    DrawnRect expected;
    std::vector<std::pair<int, int>> digits;  // (digit, x) drawn
};

TEST_F(SpriteTest, DrawNumberPlacesDigitsAndReturnsItsRectangle) {
    // Digit d is a 14 × 20 cell whose colour encodes d, so each drawn digit can be read back.
    Picture sheet = test_support::SolidPicture(140, 20, 0);
    for (int d = 0; d < 10; ++d) {
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 14; ++x) sheet.pixels[static_cast<size_t>(y) * 140 + d * 14 + x] = 0xFF000010u + d;
        }
        DefineSprite(250 + d, 4, d * 14, 0, 14, 20);
    }
    PutTextureInSlot(4, CreateTexture(sheet));
    // Digits sit 14 pixels apart with the last digit rightmost, and the returned rectangle is
    // always one cell wider on the left than the digits drawn: for 1234 with alignment 1 the
    // digits cover 58..114 and the rectangle 44..114. Alignment 1 ends the last digit at 114,
    // alignment 2 starts the first digit at 100, alignment 0 centres the rectangle on 100, and -5
    // draws a single 0.
    const std::vector<NumberCase> cases = {
        {7, 1, {86, 50, 114, 70}, {{7, 100}}},
        {1234, 1, {44, 50, 114, 70}, {{4, 100}, {3, 86}, {2, 72}, {1, 58}}},
        {1000, 1, {44, 50, 114, 70}, {{0, 100}, {0, 86}, {0, 72}, {1, 58}}},
        {1234, 2, {86, 50, 156, 70}, {{4, 142}, {3, 128}, {2, 114}, {1, 100}}},
        {1234, 0, {65, 50, 135, 70}, {{4, 121}, {3, 107}, {2, 93}, {1, 79}}},
        {-5, 1, {86, 50, 114, 70}, {{0, 100}}},
    };
    for (const NumberCase& c : cases) {
        ClearFrame(0);
        const DrawnRect rect = DrawNumber(100, 50, c.value, c.alignment);
        EXPECT_EQ(rect.left, c.expected.left) << c.value << " align " << c.alignment;
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right) << c.value << " align " << c.alignment;
        EXPECT_EQ(rect.bottom, c.expected.bottom);
        for (const auto& [digit, x] : c.digits) {
            // Each cell's colour is 0x10 plus its digit, so one pixel shows which digit was drawn
            // there.
            EXPECT_EQ(Rgb(FramePixel(x, 50)), 0x10u + static_cast<uint32_t>(digit)) << c.value << " at " << x;
        }
        const Box drawn = ChangedBox(0);
        // The changed width counts only the digits drawn, not the extra cell in the returned
        // rectangle.
        EXPECT_EQ(drawn.x1 - drawn.x0, 14 * static_cast<int>(c.digits.size())) << c.value;
    }
}

TEST_F(SpriteTest, GlyphTextReadsCellsFromRow400OfSlotEight) {
    Picture sheet = test_support::SolidPicture(512, 512, 0);
    // Glyph 31 is the cell at (16, 416).
    for (int y = 416; y < 432; ++y) {
        for (int x = 16; x < 32; ++x) sheet.pixels[static_cast<size_t>(y) * 512 + x] = 0xFF00FF00;
    }
    PutTextureInSlot(8, CreateTexture(sheet));
    // -1 ends the text, so only the first two 16 × 16 glyphs are drawn, side by side from (200,
    // 300), and the 31 after it is never reached.
    const int32_t name[] = {31, 31, -1, 31};
    DrawGlyphText(name, 200, 300);
    EXPECT_EQ(ChangedBox(0), (Box{200, 300, 232, 316}));
    const int32_t empty[] = {-1};
    ClearFrame(0);
    DrawGlyphText(empty, 0, 0);
    EXPECT_EQ(ChangedBox(0), (Box{kFrameWidth, kFrameHeight, 0, 0}));
}

TEST_F(SpriteTest, ZoomPictureApproachesTheScreenSize) {
    DefineSprite(8, 2, 0, 0, 64, 48);
    g_zoom_level = 0.0;
    g_zoom_target = 1.0;
    DrawZoomPicture(nullptr);
    // One call moves the level from 0 by 0.01 toward the target.
    EXPECT_NEAR(g_zoom_level, 0.01, 1e-12);
    EXPECT_EQ(ChangedBox(0), (Box{kFrameWidth, kFrameHeight, 0, 0}));  // below 0.1: nothing
    g_zoom_level = 0.995;
    DrawZoomPicture(nullptr);
    // From 0.995 the level lands exactly on the target 1.0 rather than passing it, and the picture
    // then fills the whole frame.
    EXPECT_EQ(g_zoom_level, 1.0);
    EXPECT_EQ(ChangedBox(0), (Box{0, 0, kFrameWidth, kFrameHeight}));
    EXPECT_NEAR(static_cast<double>(FramePixel(320, 240) & 0xFF), 160, 1);  // opacity capped at 160
}

}  // namespace
