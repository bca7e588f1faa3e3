// The drawing recorder hears every call the compositor receives, with its arguments, until it is removed;
// a texture gives back the picture it was made from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/platform/compositor.h"

namespace {

// Every listener below appends one line here; it is a global because the listener lambdas capture
// nothing.
std::vector<std::string> g_heard;

const DrawingRecorder kListener{
    [](uint32_t rgb) { g_heard.push_back("clear " + std::to_string(rgb)); },
    [](double x, double y, double w, double h, uint32_t argb) {
        // The four coordinates are summed into one number, so this checks that they arrived but
        // not their order: BlendFrameRect(1, 2, 3, 4, 0x80FFFFFF) gives "rect 10 2164260863".
        g_heard.push_back("rect " + std::to_string(static_cast<int>(x + y + w + h)) + " " + std::to_string(argb));
    },
    [](const Texture*, double l, double t, double r, double b, double brightness) {
        // The call below gives 0 + 0 + 640 + 480 = 1120, and brightness 0.5 is recorded as 50.
        g_heard.push_back("stretched " + std::to_string(static_cast<int>(l + t + r + b)) + " " +
                          std::to_string(static_cast<int>(brightness * 100)));
    },
    [](const Texture*, const SpriteQuad& quad) {
        // Only src_width and x are recorded, which are 1 and 7 below.
        g_heard.push_back("quad " + std::to_string(quad.src_width) + " " + std::to_string(static_cast<int>(quad.x)));
    },
};

TEST(DrawingRecorder, HearsEveryCallWithItsArgumentsUntilRemovedAndTexturesGiveBackTheirPicture) {
    Picture picture;
    picture.width = 2;
    picture.height = 1;
    picture.pixels = {0xFF102030u, 0x80402010u};
    Texture* texture = CreateTexture(picture);
    ASSERT_NE(texture, nullptr);
    // The half-opaque second pixel must come back unchanged, as well as the opaque one.
    const Picture back = TexturePicture(texture);
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(back.height, 1);
    EXPECT_EQ(back.pixels, picture.pixels);

    g_heard.clear();
    SetDrawingRecorder(&kListener);
    ClearFrame(5);
    BlendFrameRect(1, 2, 3, 4, 0x80FFFFFFu);
    DrawTextureStretched(texture, 0, 0, 640, 480, 0.5);
    SpriteQuad quad;
    quad.src_width = quad.src_height = 1;
    quad.x = 7;
    DrawSpriteQuad(texture, quad);
    SetDrawingRecorder(nullptr);
    // Nobody hears this call: the expected list has no "clear 0", and that is how removal is
    // checked.
    ClearFrame(0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"clear 5", "rect 10 2164260863", "stretched 1120 50", "quad 1 7"}));
    DestroyTexture(texture);
}

}  // namespace
