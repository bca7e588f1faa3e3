// The built game's sounds through the game's own mixer: the title tune and an effect really sound, loud
// enough and without clipping, also when four effects start together over the harvest music. The mixes
// are kept as WAV files for listening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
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

TEST(SoundOutput, TitleTuneAndSelectEffectSound) {
    ASSERT_TRUE(StartDirectMusic());
    ASSERT_TRUE(StartDirectSound());
    CloseAudio();  // the test pulls the mix itself, faster than the clock
    WaitForSoundfont();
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
    CloseDirectMusic();
}

// The loudest moment the game can make: the disasters' effects and a gift's, all in the same frame, over the
// music of the event phase and harvest. Each effect is clear above the music, and the sum does not clip.
TEST(SoundOutput, FourEffectsAtOnceOverTheMusicDoNotClip) {
    ASSERT_TRUE(StartDirectMusic());
    ASSERT_TRUE(StartDirectSound());
    CloseAudio();
    WaitForSoundfont();
    PlayMusic(kMusicHarvest);
    std::vector<int16_t> music(static_cast<size_t>(kAudioRate) * 2 * 4);
    MixAudio(music.data(), kAudioRate * 4);
    const Level music_level = Measure(music);
    for (int32_t effect : {kEffectEarthquake, kEffectTyphoon, kEffectFire, kEffectHappy}) {
        ASSERT_TRUE(EffectLoaded(effect)) << effect;
        PlaySoundEffect(effect);
    }
    std::vector<int16_t> stacked(static_cast<size_t>(kAudioRate) / 2 * 2);
    MixAudio(stacked.data(), kAudioRate / 2);
    SaveWav(KORO_SCREENSHOTS "/four_effects_over_music.wav", stacked);
    const Level stacked_level = Measure(stacked);
    EXPECT_EQ(stacked_level.clipped, 0);
    EXPECT_GT(stacked_level.rms, 1.5 * music_level.rms) << "the effects are lost under the music";
    std::printf("music rms %.0f, four effects over it rms %.0f, peak %d\n", music_level.rms, stacked_level.rms,
                Peak(stacked));
    StopMusic();
    CloseDirectMusic();
}

}  // namespace
