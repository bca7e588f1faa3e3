// Frames drawn between BeginFrame and FinishFrame redraw only what can have changed since the frame before:
// for each kind of change, every frame is the same, pixel for pixel, as the same frame drawn whole, and
// every pixel that changed lies inside the rectangle FinishFrame reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/platform/compositor.h"

#include <pixman.h>

namespace {

using Frame = std::vector<uint32_t>;

// Copies the whole buffer of kFrameWidth * kFrameHeight pixels, so drawing that comes later cannot
// change a snapshot taken before it.
Frame CurrentFrame() {
    return {FramePixels(), FramePixels() + static_cast<size_t>(kFrameWidth) * kFrameHeight};
}

// A picture with a different colour and opacity at every texel, so that a misplaced or mistinted texel shows.
Picture Pattern(int width, int height, uint32_t seed) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int i = 0; i < width * height; ++i) {
        // Opacity steps by 13 per texel from seed * 37 and wraps at 256: seed 1 gives 37, 50, 63
        // and so on.
        const uint32_t a = (seed * 37u + static_cast<uint32_t>(i) * 13u) % 256u;
        // The product wraps in 32 bits, and the shift leaves 24 bits, one byte per channel; for
        // seed 1 at texel 0 this is 0, so that texel is 0x25000000.
        const uint32_t c = (seed + static_cast<uint32_t>(i) * 2654435761u) >> 8;
        // Each channel is scaled by the opacity, so no channel exceeds alpha, as premultiplied
        // pixels require.
        const auto premultiplied = [a](uint32_t v) { return (v & 0xFFu) * a / 255u; };
        picture.pixels.push_back(a << 24 | premultiplied(c >> 16) << 16 | premultiplied(c >> 8) << 8 |
                                 premultiplied(c));
    }
    return picture;
}

SpriteQuad QuadAt(double x, double y, int size, uint32_t color = 0xFFFFFFFFu) {
    SpriteQuad quad;
    quad.src_width = quad.src_height = size;
    quad.x = x;
    quad.y = y;
    quad.color = color;
    return quad;
}

// The textures a story draws with; made again for each run of it.
struct Textures {
    // The textures are made when a Textures is made and destroyed with it, so each pass of a story
    // starts from the same three pictures.
    Texture* background = CreateTexture(Pattern(64, 48, 1));
    Texture* sprite = CreateTexture(Pattern(32, 32, 2));
    Texture* other = CreateTexture(Pattern(32, 32, 3));
    ~Textures() {
        DestroyTexture(background);
        DestroyTexture(sprite);
        DestroyTexture(other);
    }
};

struct Story {
    const char* name;
    int frames;
    void (*draw)(int frame, Textures& textures);  // the drawing calls of one frame, from its clear on
    void (*between)(int frame, Textures& textures) = nullptr;  // before the frame is begun
};

void PrintTo(const Story& story, std::ostream* out) {
    *out << story.name;
}

// Draws the clear colour and then the translucent background stretched over the whole frame, the
// same in every frame, so only what is drawn after it differs.
void Backdrop(Textures& t) {
    ClearFrame(0x102030);
    DrawTextureStretched(t.background, 0, 0, kFrameWidth, kFrameHeight, 1.0);
}

const Story kStories[] = {
    {"nothing_changes", 3,
     [](int, Textures& t) {
         Backdrop(t);
         DrawSpriteQuad(t.sprite, QuadAt(100, 100, 32));
     }},
    {"a_sprite_moves", 5,
     [](int f, Textures& t) {
         Backdrop(t);
         DrawSpriteQuad(t.sprite, QuadAt(100 + 7.5 * f, 90 + 3 * f, 32));
         DrawSpriteQuad(t.other, QuadAt(110, 100, 32));  // over the moving one: drawn again where it moved
     }},
    {"a_sprite_comes_first_and_another_goes", 4,
     [](int f, Textures& t) {
         Backdrop(t);
         // A sprite lies under the row on odd frames, and another lies on top at (500, 400) on
         // frame 2 only, so things appear and vanish between frames.
         if (f % 2 == 1) DrawSpriteQuad(t.other, QuadAt(300, 300, 32));
         for (int i = 0; i < 6; ++i) DrawSpriteQuad(t.sprite, QuadAt(40.0 + 50 * i, 40, 32));
         if (f == 2) DrawSpriteQuad(t.other, QuadAt(500, 400, 32));
     }},
    {"tint_and_opacity_change", 4,
     [](int f, Textures& t) {
         Backdrop(t);
         // Frames 2 and 3 use the same colour, so frame 3 is unchanged and must report an empty
         // rectangle.
         const uint32_t colors[] = {0xFFFFFFFFu, 0xFF80C040u, 0x80FF4040u, 0x80FF4040u};
         DrawSpriteQuad(t.sprite, QuadAt(200, 150, 32, colors[f]));
     }},
    {"a_turned_and_scaled_sprite_turns", 5,
     [](int f, Textures& t) {
         Backdrop(t);
         SpriteQuad quad = QuadAt(320.25, 240.5, 32, 0xE0FFFFFFu);
         quad.scale_x = 2.5;
         quad.scale_y = 1.5;
         // The sprite turns 0.3 radians more each frame, about a centre given in scaled texels, at
         // a position with fractional parts.
         quad.angle_radians = 0.3 * f;
         quad.centre_x = 40;
         quad.centre_y = 24;
         DrawSpriteQuad(t.sprite, quad);
     }},
    {"the_background_darkens_and_a_rect_fades", 4,
     [](int f, Textures& t) {
         ClearFrame(0);
         // Brightness falls through 1, 0.75, 0.5 and 0.25 while the rect's opacity rises through
         // 0, 40, 80 and 120 out of 255.
         DrawTextureStretched(t.background, 0, 0, kFrameWidth, kFrameHeight, 1.0 - 0.25 * f);
         BlendFrameRect(10.5, 20.5, 200, 100, static_cast<uint32_t>(40 * f) << 24 | 0x336699u);
     }},
    {"a_texture_is_replaced_by_another", 4,
     [](int, Textures& t) {
         Backdrop(t);
         DrawSpriteQuad(t.sprite, QuadAt(64, 64, 32));
     },
     [](int f, Textures& t) {
         // This runs only before frame 2, so frame 2 makes the same call with a different picture
         // behind the same variable.
         if (f != 2) return;
         // Made anew between frames, where the allocator is likely to put it at the old one's address.
         DestroyTexture(t.sprite);
         t.sprite = CreateTexture(Pattern(32, 32, 9));
     }},
    {"a_texture_destroyed_after_it_was_drawn", 3,
     [](int f, Textures& t) {
         Backdrop(t);
         DrawSpriteQuad(t.other, QuadAt(10, 10, 32));
         if (f == 1) {  // the frame still shows it
             // The texture is destroyed and made again after it was drawn but before FinishFrame;
             // frame 1 must still match the whole drawing, and frame 2 shows the new seed-4
             // picture.
             DestroyTexture(t.other);
             t.other = CreateTexture(Pattern(32, 32, 4));
         }
     }},
    {"many_sprites_move_apart", 3,
     [](int f, Textures& t) {
         Backdrop(t);
         // Forty overlapping sprites lie in a diagonal line, and each moves one pixel across and
         // two down per frame.
         for (int i = 0; i < 40; ++i) DrawSpriteQuad(t.sprite, QuadAt(15.0 * i + f, 11.0 * i + 2 * f, 32));
     }},
    {"the_clear_colour_changes", 3,
     [](int f, Textures& t) {
         // The clear colour is 0x010203 times f + 1, giving 0x010203, 0x020406 and 0x030609, so
         // the background changes every frame.
         ClearFrame(0x010203u * static_cast<uint32_t>(f + 1));
         DrawSpriteQuad(t.sprite, QuadAt(5, 5, 32));
     }},
};

class FrameDamage : public ::testing::TestWithParam<Story> {};

TEST_P(FrameDamage, EachFrameIsTheWholeDrawingAndChangesOnlyInsideTheReportedRectangle) {
    const Story& story = GetParam();
    std::vector<Frame> whole;
    {
        Textures textures;
        // This is the reference pass: forgetting the last frame before each one makes it draw
        // whole, so FinishFrame reports kWholeFrame and the buffer holds the whole drawing.
        for (int f = 0; f < story.frames; ++f) {
            // The between step runs in both passes, so each pass sees the same texture swaps at
            // the same frames.
            if (story.between != nullptr) story.between(f, textures);
            ForgetLastFrame();
            BeginFrame();
            story.draw(f, textures);
            EXPECT_EQ(FinishFrame(), kWholeFrame);
            whole.push_back(CurrentFrame());
        }
    }
    // The reference textures are gone by now; these are made from the same deterministic patterns,
    // so the second pass draws the same pictures.
    Textures textures;
    // The last frame is forgotten only once here, so frame 0 is drawn whole and each later frame
    // only where it can have changed.
    ForgetLastFrame();
    for (int f = 0; f < story.frames; ++f) {
        if (story.between != nullptr) story.between(f, textures);
        const Frame before = CurrentFrame();
        BeginFrame();
        story.draw(f, textures);
        // Drawing calls made between BeginFrame and FinishFrame must leave the buffer as it was
        // until FinishFrame.
        EXPECT_EQ(CurrentFrame(), before) << "frame " << f << " drawn before it was finished";
        const FrameRect changed = FinishFrame();
        const Frame now = CurrentFrame();
        int wrong = 0, outside = 0;
        for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
                const size_t i = static_cast<size_t>(y) * kFrameWidth + x;
                // wrong counts pixels that differ from the reference; outside counts pixels that
                // changed since the frame before but lie outside the reported rectangle, whose
                // right and bottom edges are exclusive.
                wrong += now[i] != whole[static_cast<size_t>(f)][i] ? 1 : 0;
                const bool inside =
                    x >= changed.left && x < changed.right && y >= changed.top && y < changed.bottom;
                // Frame 0 has no frame before it in this pass, so only its match with the
                // reference is counted.
                outside += f > 0 && !inside && now[i] != before[i] ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "frame " << f << " differs from the whole drawing";
        EXPECT_EQ(outside, 0) << "frame " << f << " changed outside the reported rectangle";
        if (f == 0) {
            EXPECT_EQ(changed, kWholeFrame);
        } else if (now == before) {
            EXPECT_TRUE(changed.Empty()) << "frame " << f;
        }
    }
    // One more frame for the still story, drawn after the loop with the textures this pass made.
    if (std::string(story.name) == "nothing_changes") {
        // Nothing is drawn again, and an unchanged frame reports nothing.
        BeginFrame();
        story.draw(0, textures);
        EXPECT_TRUE(FinishFrame().Empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Stories, FrameDamage, ::testing::ValuesIn(kStories),
                         [](const ::testing::TestParamInfo<Story>& story) {
                             // Names each instance after its story; story names use only letters
                             // and underscores, as gtest parameter names require.
                             return std::string(story.param.name);
                         });

TEST(FrameDamage, DrawingOutsideAFrameIsAtOnceAndTheNextFrameIsDrawnWhole) {
    Picture white;
    white.width = white.height = 8;
    white.pixels.assign(64, 0xFFFFFFFFu);
    Texture* sprite = CreateTexture(white);
    BeginFrame();
    ClearFrame(0x000000);
    FinishFrame();
    // Because no BeginFrame comes first, the sprite is drawn straight away.
    DrawSpriteQuad(sprite, QuadAt(0, 0, 8, 0xFFFFFFFFu));  // straight onto the buffer
    EXPECT_EQ(CurrentFrame()[0], 0xFFFFFFFFu);
    BeginFrame();
    ClearFrame(0x000000);
    EXPECT_EQ(FinishFrame(), kWholeFrame) << "the buffer no longer held the frame before";
    // Clear colour 0 comes back opaque as 0xFF000000, over the white sprite.
    EXPECT_EQ(CurrentFrame()[0], 0xFF000000u);
    // A frame that does not start with a clear draws over what is there, and reports where.
    BeginFrame();
    DrawSpriteQuad(sprite, QuadAt(16, 24, 8, 0xFFFFFFFFu));
    // The 8-texel sprite at (16, 24) covers left 16, top 24, right 24 and bottom 32, with right
    // and bottom exclusive.
    EXPECT_EQ(FinishFrame(), (FrameRect{16, 24, 24, 32}));
    DestroyTexture(sprite);
}

// A turned quad is blended by the compositor's own pass, not by pixman: the frame is what pixman's bilinear
// OVER of the quad's whole box gives, told here to pixman directly.
TEST(FrameDamage, ATurnedQuadDrawsWhatItsWholeBoxWould) {
    const Picture picture = Pattern(40, 24, 7);
    Texture* texture = CreateTexture(picture);
    struct Turn {
        double angle, scale_x, scale_y;
        uint32_t color;
    };
    for (const Turn turn : {Turn{0.1, 1, 1, 0xFFFFFFFFu}, Turn{0.785, 1, 1, 0xFFFFFFFFu},
                            Turn{2.0, 3.5, 0.5, 0x80FFFFFFu}, Turn{-1.2, 0.25, 2, 0xFFFFFFFFu},
                            Turn{3.14159, 1, 1, 0xFFFFFFFFu}, Turn{0, 2.5, 2.5, 0xFFFFFFFFu}}) {
        // Size 0 is replaced below by a 40 by 24 source, which is the whole picture.
        SpriteQuad quad = QuadAt(301.3, 199.6, 0, turn.color);
        quad.src_width = 40;
        quad.src_height = 24;
        quad.angle_radians = turn.angle;
        quad.scale_x = turn.scale_x;
        quad.scale_y = turn.scale_y;
        // The centre is the middle of the scaled quad, so for the third turn it is 20 * 3.5 = 70
        // across.
        quad.centre_x = 20 * turn.scale_x;
        quad.centre_y = 12 * turn.scale_y;
        ClearFrame(0x204060);
        DrawSpriteQuad(texture, quad);
        const Frame drawn = CurrentFrame();

        ClearFrame(0x204060);
        Frame expected = CurrentFrame();
        pixman_f_transform forward{};
        // Maps a texel to the frame: scale, move the centre to the origin, turn, then move the
        // centre to centre + position; each translate and rotate applies after the steps already
        // in the transform.
        pixman_f_transform_init_scale(&forward, quad.scale_x, quad.scale_y);
        pixman_f_transform_translate(&forward, nullptr, -quad.centre_x, -quad.centre_y);
        pixman_f_transform_rotate(&forward, nullptr, std::cos(quad.angle_radians),
                                  std::sin(quad.angle_radians));
        pixman_f_transform_translate(&forward, nullptr, quad.centre_x + quad.x, quad.centre_y + quad.y);
        // Finds the frame box of the four turned corners; it is floored and ceiled below to give
        // the composite's area.
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const auto& [u, v] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {0.0, 24.0}, {40.0, 24.0}}) {
            pixman_f_vector p{{u, v, 1.0}};
            pixman_f_transform_point(&forward, &p);
            x0 = std::min(x0, p.v[0]), x1 = std::max(x1, p.v[0]), y0 = std::min(y0, p.v[1]),
            y1 = std::max(y1, p.v[1]);
        }
        pixman_f_transform backward{};
        // pixman maps each frame pixel back to a source point, so the source image takes the
        // inverse transform.
        ASSERT_TRUE(pixman_f_transform_invert(&backward, &forward));
        pixman_transform fixed{};
        pixman_transform_from_pixman_f_transform(&fixed, &backward);
        // A copy is needed because pixman_image_create_bits takes a non-const pointer and the
        // picture is const.
        std::vector<uint32_t> texels = picture.pixels;
        pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, 40, 24, texels.data(), 40 * 4);
        pixman_image_set_transform(source, &fixed);
        pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        // The opacity is widened from 8 to 16 bits, e.g. 0x80 * 0x101 = 0x8080; an opaque quad
        // uses no mask.
        const pixman_color_t opacity{0, 0, 0, static_cast<uint16_t>((turn.color >> 24) * 0x101)};
        pixman_image_t* mask = (turn.color >> 24) == 255 ? nullptr : pixman_image_create_solid_fill(&opacity);
        // Wraps expected, so the composite below writes into it and not into the compositor's
        // buffer.
        pixman_image_t* frame = pixman_image_create_bits(PIXMAN_a8r8g8b8, kFrameWidth, kFrameHeight,
                                                         expected.data(), kFrameWidth * 4);
        const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
        // The source offset equals the destination offset, so each frame pixel goes through the
        // transform at its own coordinates.
        pixman_image_composite32(PIXMAN_OP_OVER, source, mask, frame, left, top, 0, 0, left, top,
                                 static_cast<int>(std::ceil(x1)) - left,
                                 static_cast<int>(std::ceil(y1)) - top);
        pixman_image_unref(frame);
        if (mask != nullptr) pixman_image_unref(mask);
        pixman_image_unref(source);
        // CurrentFrame still holds the plain clear from above, so this checks that the quad
        // changed something.
        EXPECT_NE(drawn, CurrentFrame()) << "angle " << turn.angle << ": the quad drew nothing";
        // Uses EXPECT_TRUE rather than EXPECT_EQ, so a failure does not print two whole frames.
        EXPECT_TRUE(drawn == expected)
            << "angle " << turn.angle << " scale " << turn.scale_x << " x " << turn.scale_y;
    }
    DestroyTexture(texture);
}

}  // namespace
