// Effect synthesis: levels, ends, and source errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/soundgen/effect.h"
#include "tools/soundgen/wav_file.h"

namespace {

// Two gains far apart, 0.01 and 5, go through the same source, so passing both shows the output is
// levelled to kEffectPeakDbfs whatever gain the layers carry.
TEST(Effect, IsLevelledToTheEffectPeakAndStartsAndEndsAtZero) {
    for (const char* gain : {"0.01", "5"}) {
        SCOPED_TRACE(gain);
        Effect effect;
        std::string error;
        const std::string text =
            std::string("length 0.2\nlayer\nwave square\nfreq 440 880\nattack 0\nrelease 0\ngain ") + gain +
            "\nlayer\nwave noise\nlength 0.1\nlowpass 300 3000\ncrackle 200\n";
        ASSERT_TRUE(ParseEffect(text, effect, error)) << error;
        const std::vector<float> clip = SynthesizeEffect(effect);
        // The clip takes the top-level length of 0.2 s, not the noise layer's 0.1 s: 0.2 × 44100
        // samples a second gives 8820.
        ASSERT_EQ(clip.size(), 8820u);
        float peak = 0.0f;
        for (const float s : clip) peak = std::max(peak, std::abs(s));
        // The peak is converted to dBFS as 20·log10 of the largest absolute sample, and must land
        // within 0.01 dB of the target.
        EXPECT_NEAR(20.0 * std::log10(peak), kEffectPeakDbfs, 0.01);
        EXPECT_EQ(clip.front(), 0.0f);
        // The first sample must be exactly zero; the last only needs to be within 1e-3 of it.
        EXPECT_LT(std::abs(clip.back()), 1e-3f);
    }
}

TEST(Effect, NoiseIsTheSameEveryTimeButDiffersBySeed) {
    const auto render = [](const char* seed) {
        Effect effect;
        std::string error;
        EXPECT_TRUE(ParseEffect(std::string("length 0.05\nlayer\nwave noise\nlength 0.05\nseed ") + seed,
                                effect, error));
        return SynthesizeEffect(effect);
    };
    // Two renders with one seed must match sample for sample, while another seed must change at
    // least one sample.
    EXPECT_EQ(render("1"), render("1"));
    EXPECT_NE(render("1"), render("2"));
}

// Each case pairs a broken source with a fragment of the error text it must produce; only that
// fragment is checked, so the rest of the message can change freely.
TEST(Effect, RefusesBrokenSources) {
    const struct {
        const char* text;
        const char* error_has;
    } cases[] = {
        {"layer\nwave sine\n", "length"},
        {"length 0.1\nwave sine\n", "before the first layer"},
        {"length 0.1\nlayer\nwave organ\n", "bad wave"},
        {"length 0.1\nlayer\nfreq 440 880 990\n", "number of values"},
        {"length 0.1\nlayer\nfreq -5\n", "bad value"},
        {"length 0.1\nlayer\nnotes 0.1 c4 q4\n", "bad note name"},
        {"length 0.1\nlayer\nshimmer 3\n", "unknown setting"},
        {"length 0.1\nlayer\nlength 0\n", "positive length"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        Effect effect;
        std::string error;
        EXPECT_FALSE(ParseEffect(each.text, effect, error));
        // The fragment may appear anywhere in the error, and the full error is printed when it
        // does not.
        EXPECT_NE(error.find(each.error_has), std::string::npos) << error;
    }
}

}  // namespace
