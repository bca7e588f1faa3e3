// The mixer's last stage: a sum that fits comes out as it went in, sample for sample; a sum too loud for
// 16 bits is turned down without flat tops or clicks, and the gain comes back to unity after it.
#include "game/platform/mix_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/platform/audio.h"

namespace {

// `frames` stereo frames of a tone of `amplitude`, `period` frames long, the right side half a period late.
std::vector<int32_t> Tone(int frames, double amplitude, double period) {
    std::vector<int32_t> mix;
    for (int i = 0; i < frames; ++i) {
        const double phase = 2.0 * M_PI * i / period;
        mix.push_back(static_cast<int32_t>(std::lround(amplitude * std::sin(phase))));
        mix.push_back(static_cast<int32_t>(std::lround(-amplitude * std::sin(phase))));
    }
    return mix;
}

// Adds `more` to the mix from `at_frame` on (before the mix's start when negative).
void Add(std::vector<int32_t>& mix, const std::vector<int32_t>& more, int at_frame) {
    for (size_t i = 0; i < more.size(); ++i) {
        const int64_t at = 2 * int64_t{at_frame} + static_cast<int64_t>(i);
        if (at >= 0 && at < static_cast<int64_t>(mix.size())) mix[static_cast<size_t>(at)] += more[i];
    }
}

// The whole mix through one limiter, in calls of `call_frames` as the device asks for it.
std::vector<int16_t> Limit(const std::vector<int32_t>& mix, int call_frames) {
    MixLimiter limiter;
    std::vector<int16_t> out(mix.size());
    const int frames = static_cast<int>(mix.size() / 2);
    for (int done = 0; done < frames; done += call_frames) {
        limiter.Write(mix.data() + 2 * done, out.data() + 2 * done, std::min(call_frames, frames - done));
    }
    return out;
}

int LargestStep(const std::vector<int32_t>& samples) {
    int step = 0;
    for (size_t i = 2; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 2]));
    return step;
}

TEST(MixLimiter, ASumThatFitsComesOutUnchanged) {
    std::vector<int32_t> music = Tone(20000, 9000, 180.3);
    Add(music, Tone(5000, 12000, 61.7), 3000);
    std::vector<int32_t> at_the_limits = Tone(3000, 32767.4, 97);
    at_the_limits.insert(at_the_limits.end(), {32767, -32768, -32768, 32767, 0, 0});
    for (const std::vector<int32_t>& mix : {music, at_the_limits}) {
        for (int call_frames : {1, 441, 1024, 20000}) {
            const std::vector<int16_t> out = Limit(mix, call_frames);
            EXPECT_TRUE(std::equal(out.begin(), out.end(), mix.begin())) << "calls of " << call_frames;
        }
    }
}

// The harvest: four loud identical voices (a tenth of a second of a tone at -10 dBFS, starting and ending
// at a zero crossing) start together over the music: at the start of a call, while the music stands at its
// peak (the gain cannot have fallen yet), or shortly before a call ends, or in the middle of one.
TEST(MixLimiter, FourLoudVoicesOverMusicAreTurnedDownSmoothlyAndTheGainComesBack) {
    constexpr int kVoiceFrames = 4400;
    const std::vector<int32_t> voice = Tone(kVoiceFrames, 10362, 200);
    for (int start : {1024, 1000, 300}) {
        SCOPED_TRACE(testing::Message() << "voices at frame " << start);
        std::vector<int32_t> mix(2 * kAudioRate, 0);
        Add(mix, Tone(kAudioRate + 500, 12000, 400), start % 400 - 500);  // at its peak at `start`
        for (int copy = 0; copy < 4; ++copy) Add(mix, voice, start);
        const std::vector<int16_t> out = Limit(mix, 1024);

        // Where the sum does not fit, the output is turned down below full scale, and its peaks stay round:
        // the top it reaches there is not held over a run of samples.
        int top = 0;
        for (size_t i = 0; i < mix.size(); ++i) {
            if (mix[i] > 32767 || mix[i] < -32768) top = std::max(top, std::abs(static_cast<int>(out[i])));
        }
        EXPECT_LT(top, 32767);
        EXPECT_GT(top, 30000) << "turned down too far";
        int longest_at_top = 0;
        for (size_t side = 0; side < 2; ++side) {
            int run = 0;
            for (size_t i = side; i < out.size(); i += 2) {
                run = std::abs(static_cast<int>(out[i])) >= top - 1 ? run + 1 : 0;
                longest_at_top = std::max(longest_at_top, run);
            }
        }
        EXPECT_LE(longest_at_top, 2);
        // The gain glides: no step in the output beyond what the sum itself does from sample to sample.
        EXPECT_LE(LargestStep(std::vector<int32_t>(out.begin(), out.end())), 2 * LargestStep(mix));
        // A tenth of a second after the voices, the music is back as it went in, having glided back.
        const auto loud_end = static_cast<size_t>(start + kVoiceFrames) * 2;
        const auto unity_from = loud_end + static_cast<size_t>(kAudioRate / 10) * 2;
        EXPECT_TRUE(std::equal(out.begin() + unity_from, out.end(), mix.begin() + unity_from));
        EXPECT_FALSE(std::equal(out.begin() + loud_end, out.begin() + unity_from, mix.begin() + loud_end));
    }
}

}  // namespace
