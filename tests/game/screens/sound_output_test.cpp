// The built game's sounds through the game's own mixer: the title tune and an effect really sound, loud
// enough and without clipping, also when four effects start together over the harvest music. The mixes
// are kept as WAV files for listening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "game/platform/audio.h"
#include "game/sound/cues.h"
#include "game/sound/music.h"
#include "game/sound/sound_effects.h"
#include "tests/game/support/game_test_support.h"

namespace {

void SaveWav(const char* path, const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    test_support::WriteFile(path, test_support::WavFile(2, kAudioRate, 16, bytes));
}

struct Level {
    double rms = 0;
    int clipped = 0;
};

Level Measure(const std::vector<int16_t>& samples) {
    Level level;
    double sum = 0;
    for (int16_t s : samples) {
        sum += static_cast<double>(s) * s;
        if (s == 32767 || s == -32768) ++level.clipped;
    }
    level.rms = std::sqrt(sum / static_cast<double>(samples.size()));
    return level;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// The game's sound started as the game starts it, without a device: each test pulls the mix itself, faster
// than the clock.
class SoundOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartDirectMusic());
        ASSERT_TRUE(StartDirectSound());
        CloseAudio();
        WaitForSoundfont();
    }
    void TearDown() override { CloseDirectMusic(); }
};

TEST_F(SoundOutput, TitleTuneAndSelectEffectSound) {
    ASSERT_TRUE(EffectLoaded(0));

    PlayMusic(4);
    std::vector<int16_t> tune(static_cast<size_t>(kAudioRate) * 2 * 8);  // eight seconds
    MixAudio(tune.data(), kAudioRate * 8);
    SaveWav(KORO_SCREENSHOTS "/title_tune.wav", tune);
    const Level music = Measure(tune);
    EXPECT_GT(music.rms, 600.0) << "the title tune is (nearly) silent";
    EXPECT_LT(music.clipped, static_cast<int>(tune.size() / 1000)) << "the title tune clips";

    StopMusic();
    std::vector<int16_t> quiet(static_cast<size_t>(kAudioRate) * 2);
    MixAudio(quiet.data(), kAudioRate);  // the synthesiser's tails die away
    PlaySoundEffect(0);
    std::vector<int16_t> blip(static_cast<size_t>(kAudioRate) / 5 * 2);
    MixAudio(blip.data(), kAudioRate / 5);
    SaveWav(KORO_SCREENSHOTS "/select_effect.wav", blip);
    EXPECT_GT(Measure(blip).rms, 300.0) << "select.wav is (nearly) silent";
    EXPECT_EQ(Measure(blip).clipped, 0);
}

// The effects all started in the same frame over the music of the event phase and harvest: the level of
// the music alone over four seconds, and of the half second from the effects' start, which is kept as `wav`.
struct StackedMix {
    Level music;
    Level stacked;
    int stacked_peak = 0;
};

StackedMix EffectsAtOnceOverTheHarvestMusic(std::initializer_list<int32_t> effects, const char* wav) {
    PlayMusic(kMusicHarvest);
    std::vector<int16_t> music(static_cast<size_t>(kAudioRate) * 2 * 4);
    MixAudio(music.data(), kAudioRate * 4);
    for (int32_t effect : effects) {
        EXPECT_TRUE(EffectLoaded(effect)) << effect;
        PlaySoundEffect(effect);
    }
    std::vector<int16_t> stacked(static_cast<size_t>(kAudioRate) / 2 * 2);
    MixAudio(stacked.data(), kAudioRate / 2);
    StopMusic();
    SaveWav(wav, stacked);
    const StackedMix mix{Measure(music), Measure(stacked), Peak(stacked)};
    std::printf("%s: music rms %.0f, effects over it rms %.0f, peak %d, %d samples at full scale\n", wav,
                mix.music.rms, mix.stacked.rms, mix.stacked_peak, mix.stacked.clipped);
    return mix;
}

// The loudest moment the game can make: the disasters' effects and a gift's, all in the same frame, over the
// music of the event phase and harvest. Each effect is clear above the music, and the sum does not clip.
TEST_F(SoundOutput, FourEffectsAtOnceOverTheMusicDoNotClip) {
    const StackedMix mix =
        EffectsAtOnceOverTheHarvestMusic({kEffectEarthquake, kEffectTyphoon, kEffectFire, kEffectHappy},
                                         KORO_SCREENSHOTS "/four_effects_over_music.wav");
    EXPECT_EQ(mix.stacked.clipped, 0);
    EXPECT_GT(mix.stacked.rms, 1.5 * mix.music.rms) << "the effects are lost under the music";
}

// The harvest starts the produce effect once for each field in the same frame: identical voices that add up
// past full scale over the music. The mixer turns the sum down instead of clipping it.
TEST_F(SoundOutput, TheProduceEffectFourTimesAtOnceOverTheHarvestMusicIsTurnedDownNotClipped) {
    const StackedMix mix =
        EffectsAtOnceOverTheHarvestMusic({kEffectProduce, kEffectProduce, kEffectProduce, kEffectProduce},
                                         KORO_SCREENSHOTS "/four_produce_effects_over_music.wav");
    EXPECT_EQ(mix.stacked.clipped, 0);
    EXPECT_GT(mix.stacked_peak, 30000) << "the four voices should reach the limiter";
}

}  // namespace
