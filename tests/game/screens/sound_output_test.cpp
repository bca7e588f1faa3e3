// The built game's sounds through the game's own mixer: the title tune and an effect really sound, loud
// enough and without clipping. The mix is kept as a WAV file for listening.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/platform/audio.h"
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

}  // namespace
