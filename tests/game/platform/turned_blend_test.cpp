// The one-pass blend of a turned picture gives pixman's bilinear OVER to the bit: random pictures (also
// texels whose colour exceeds their opacity, which OVER saturates), random turns, scales, shifts and
// opacities, over a random frame, are compared pixel for pixel with pixman compositing the same.
#include "game/platform/turned_blend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Side of the square frame; the shifts of 20 to 76 keep the picture's origin inside it.
constexpr int kFrameSide = 96;

TEST(TurnedBlend, MatchesPixmansBilinearOverToTheBit) {
    // A fixed seed makes a failing trial repeatable by its number.
    std::mt19937 random(20261217);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    int differing_cases = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const int width = 1 + static_cast<int>(random() % 40), height = 1 + static_cast<int>(random() % 40);
        std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
        for (uint32_t& texel : texels) {
            // About a quarter of texels are fully clear, three sixteenths fully opaque and the
            // rest random, so both ends of alpha come up often.
            const uint32_t a = random() % 4 == 0 ? 0 : random() % 4 == 0 ? 255 : random() % 256;
            const uint32_t rgb = random() & 0xFFFFFFu;
            // Mostly premultiplied; now and then a colour brighter than its opacity.
            texel =
                a << 24 | (random() % 8 == 0 ? rgb
                                             : (((rgb >> 16 & 0xFF) * a / 255) << 16 |
                                                ((rgb >> 8 & 0xFF) * a / 255) << 8 | (rgb & 0xFF) * a / 255));
        }
        std::vector<uint32_t> frame(static_cast<size_t>(kFrameSide) * kFrameSide);
        for (uint32_t& pixel : frame) pixel = 0xFF000000u | (random() & 0xFFFFFFu);
        std::vector<uint32_t> expected = frame;

        // The transform is built as scale, then turn, then shift. pixman's image transform maps
        // frame coordinates back into the picture, so both the blend and pixman receive the
        // inverse, in the same 16.16 fixed form so their rounding agrees.
        pixman_f_transform forward{};
        pixman_f_transform_init_scale(&forward, uniform(0.2, 3.0), uniform(0.2, 3.0));
        const double angle = uniform(-3.2, 3.2);
        pixman_f_transform_rotate(&forward, nullptr, std::cos(angle), std::sin(angle));
        pixman_f_transform_translate(&forward, nullptr, uniform(20, 76), uniform(20, 76));
        pixman_f_transform backward{};
        ASSERT_TRUE(pixman_f_transform_invert(&backward, &forward));
        pixman_transform fixed{};
        ASSERT_TRUE(pixman_transform_from_pixman_f_transform(&fixed, &backward));
        // With 255, pixman composites without any mask.
        const uint32_t opacity = random() % 3 == 0 ? 255 : random() % 256;
        const int left = static_cast<int>(random() % 40), top = static_cast<int>(random() % 40);
        // The clip is at least one pixel wide and ends at the frame's edge at most; for example,
        // with left 39, right falls between 40 and 96.
        const int right = left + 1 + static_cast<int>(random() % (kFrameSide - left));
        const int bottom = top + 1 + static_cast<int>(random() % (kFrameSide - top));

        BlendTurnedTexels(TexelView{texels.data(), width, height, width}, fixed, opacity,
                          PixelSpan{frame.data(), kFrameSide, left, top, right, bottom});

        pixman_image_t* source =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, texels.data(), width * 4);
        pixman_image_set_transform(source, &fixed);
        pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        // Multiplying by 0x101 widens the 8-bit opacity to pixman's 16-bit channel, so 255 becomes
        // 65535.
        const pixman_color_t mask_color{0, 0, 0, static_cast<uint16_t>(opacity * 0x101)};
        pixman_image_t* mask = opacity == 255 ? nullptr : pixman_image_create_solid_fill(&mask_color);
        pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, kFrameSide, kFrameSide,
                                                          expected.data(), kFrameSide * 4);
        // Source and destination origins are equal, so each frame pixel samples the picture at its
        // own frame coordinates through the transform. The origin of the solid mask does not
        // matter.
        pixman_image_composite32(PIXMAN_OP_OVER, source, mask, target, left, top, 0, 0, left, top,
                                 right - left, bottom - top);
        // Unreffing releases only the images; the pixel buffers stay owned by the vectors.
        pixman_image_unref(target);
        if (mask != nullptr) pixman_image_unref(mask);
        pixman_image_unref(source);

        if (frame != expected) {
            size_t first = 0;
            while (frame[first] == expected[first]) ++first;
            ADD_FAILURE() << "trial " << trial << ": pixel " << first % kFrameSide << ","
                          << first / kFrameSide << " is " << std::hex << frame[first] << ", pixman gives "
                          << expected[first];
            // Reporting stops after five differing trials.
            if (++differing_cases == 5) break;
        }
    }
}

}  // namespace
