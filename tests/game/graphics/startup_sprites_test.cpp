/*
 * Checks the sprite table that DefineStartUpSprites fills. For sprite numbers spread over slots 1
 * to 7, it compares slot, source rectangle and hot-spot offset against a fixed list. It also
 * checks that the four player markers share one rectangle and differ only in tint. The first test
 * resets every entry to a default SpriteDef beforehand, so any value it finds was set by
 * DefineStartUpSprites.
 */
#include "game/graphics/startup_sprites.h"

#include <gtest/gtest.h>

#include "game/graphics/sprites.h"

namespace {

// One expected table entry: sprite number, texture slot, source rectangle and hot-spot offset.
struct Expected {
    int sprite, slot, left, top, width, height, offset_x, offset_y;
};

TEST(StartUpSprites, RectanglesSlotsAndOffsets) {
    for (SpriteDef& def : g_sprites) def = SpriteDef{};
    DefineStartUpSprites();
    const Expected cases[] = {
        {1, 1, 0, 0, 16, 16, 0, 0},       {53, 1, 63, 160, 32, 32, 0, 0},  // 53 sits one pixel off the grid
        {100, 1, 0, 224, 48, 64, 0, 0},   {114, 1, 192, 384, 48, 64, 0, 0},
        {115, 1, 104, 96, 24, 32, 8, -8}, {129, 1, 200, 176, 24, 32, 8, -8},
        {70, 1, 0, 480, 16, 16, 0, 0},    {90, 1, 320, 480, 16, 16, 0, 0},
        {250, 1, 49, 32, 14, 16, 0, 0},   {259, 1, 193, 32, 14, 16, 0, 0},  // 14 wide on a 16-pixel pitch
        {161, 1, 80, 0, 16, 32, 8, 32},   {167, 1, 144, 0, 16, 32, 8, 32},
        {274, 1, 400, 112, 64, 16, 0, 0}, {196, 1, 96, 456, 24, 24, 0, 0},
        {303, 2, 0, 48, 80, 16, 0, 0},    {309, 2, 96, 64, 32, 16, 0, 0},
        {343, 2, 0, 160, 128, 16, 0, 0},  {363, 2, 272, 240, 128, 16, 0, 0},
        {413, 2, 0, 480, 390, 16, 0, 0},  {502, 2, 400, 480, 64, 16, 0, 0},
        {8, 3, 0, 0, 256, 256, 0, 0},     {204, 4, 0, 0, 96, 96, 0, 0},
        {281, 5, 432, 0, 48, 64, 0, 0},   {481, 6, 0, 240, 512, 150, 0, 0},
        {493, 7, 196, 0, 32, 32, 0, 0},   {497, 7, 208, 32, 16, 32, 0, 0},
    };
    for (const Expected& e : cases) {
        const SpriteDef& d = g_sprites[e.sprite];
        EXPECT_EQ(d.slot, e.slot) << e.sprite;
        EXPECT_EQ(d.left, e.left) << e.sprite;
        EXPECT_EQ(d.top, e.top) << e.sprite;
        EXPECT_EQ(d.width, e.width) << e.sprite;
        EXPECT_EQ(d.height, e.height) << e.sprite;
        EXPECT_EQ(d.offset_x, e.offset_x) << e.sprite;
        EXPECT_EQ(d.offset_y, e.offset_y) << e.sprite;
    }
    EXPECT_EQ(g_sprites[0].width, 0);  // sprite 0 stays empty: it means "nothing"
}

TEST(StartUpSprites, PlayerMarkersShareOneRectangleAndDifferInTint) {
    // This test does not reset the table, so it relies on DefineStartUpSprites to set every value
    // it checks.
    DefineStartUpSprites();
    // Markers 20 to 23 are tinted blue, red, magenta and green in that order, each given as a red,
    // green, blue triple.
    const double tints[4][3] = {{0, 0, 255}, {255, 0, 0}, {255, 0, 255}, {0, 255, 0}};
    for (int n = 0; n < 4; ++n) {
        const SpriteDef& d = g_sprites[20 + n];
        EXPECT_EQ(d.left, 0);
        EXPECT_EQ(d.top, 64);
        EXPECT_EQ(d.width, 64);
        EXPECT_EQ(d.tint_red, tints[n][0]);
        EXPECT_EQ(d.tint_green, tints[n][1]);
        EXPECT_EQ(d.tint_blue, tints[n][2]);
    }
    EXPECT_EQ(g_sprites[24].tint_green, 255);  // untinted neighbours keep white
}

}  // namespace
