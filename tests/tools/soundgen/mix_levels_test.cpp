// The music and the effects as the game's own mixer plays them (its synthesiser settings, soundfont and
// volumes), measured: each piece in its loudness band and shaped, the effects heard over it without
// clipping together. Each case renders what it measures, through the mixer, from the game folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "game/sound/cues.h"
#include "game/sound/music.h"
#include "game/sound/sound_effects.h"
#include "tools/soundgen/game_mix.h"
#include "tools/soundgen/levels.h"
#include "tools/soundgen/wav_file.h"

namespace {

constexpr double kBandDbfs = -20.0;
constexpr double kBandWidthDb = 2.0;
// The music's loudest peaks (the band test holds every piece to them) leave room for an effect on top.
constexpr double kMusicPeakCeilingDbfs = -3.9;
// The jingle of the turn's end is two bars at 168 a minute.
constexpr size_t kJingleFrames = static_cast<size_t>(8 * 60.0 / 168.0 * kSampleRate);
// The pieces the game plays over and over, which must rise and fall.
constexpr int32_t kLoopingPieces[] = {kMusicSelection, kMusicStory, kMusicTurn,
                                      kMusicHarvest,   kMusicTitle, kMusicEnding};

double Linear(double dbfs) {
    return std::pow(10.0, dbfs / 20.0);
}

// RMS of each whole three-second stretch of a stereo clip.
std::vector<double> Windows(const std::vector<int16_t>& stereo) {
    const auto window = static_cast<size_t>(kWindowSeconds * kSampleRate);
    std::vector<double> rms;
    for (size_t from = 0; from + window <= stereo.size() / 2; from += window)
        rms.push_back(WindowRmsDbfs(stereo, 2, from, from + window));
    return rms;
}

int LargestStep(const std::vector<int16_t>& stereo, size_t from, size_t to) {
    int largest = 0;
    for (size_t f = from + 1; f < to; ++f)
        for (size_t side = 0; side < 2; ++side)
            largest = std::max(largest, std::abs(stereo[2 * f + side] - stereo[2 * (f - 1) + side]));
    return largest;
}

// The largest sample of `instances` copies of an effect started together over the music, the start swept
// through the music a tenth of a second at a time.
int LoudestOverlay(const std::vector<int16_t>& music, const std::vector<int16_t>& effect, int instances) {
    int loudest = 0;
    for (size_t start = 0; start + effect.size() <= music.size(); start += 2 * kSampleRate / 10)
        for (size_t i = 0; i < effect.size(); ++i)
            loudest = std::max(loudest, std::abs(music[start + i] + instances * effect[i]));
    return loudest;
}

class MixLevels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGameMix()); }
    static void TearDownTestSuite() { StopGameMix(); }
};

TEST_F(MixLevels, EveryPieceSitsInTheBandWithHeadroom) {
    const std::vector<int32_t> pieces = MusicWithTheirOwnFile();
    EXPECT_EQ(pieces.size(), 15u);
    for (const int32_t music : pieces) {
        SCOPED_TRACE(MusicFileName(music));
        const std::vector<int16_t> mix = MixMusic(music);
        ASSERT_FALSE(mix.empty());
        const Levels levels = MeasureLevels(mix, 2);
        EXPECT_NEAR(levels.rms_dbfs, kBandDbfs, kBandWidthDb);
        EXPECT_LE(levels.peak_dbfs, kMusicPeakCeilingDbfs);
    }
}

TEST_F(MixLevels, PiecesRiseAndFallBetweenVersesAndChoruses) {
    std::map<int32_t, std::vector<int16_t>> mixes;
    for (const int32_t music : kLoopingPieces) {
        SCOPED_TRACE(MusicFileName(music));
        mixes[music] = MixMusic(music);
        const Levels levels = MeasureLevels(mixes[music], 2);
        EXPECT_GE(levels.loudest_window_dbfs - levels.quietest_window_dbfs, 2.0);
    }
    // The turn music is heard only for its first seconds, four times a round: its hook, the first eight
    // bars (about 12.6 s), plays at the strength of its loudest part.
    const std::vector<double> turn = Windows(mixes[kMusicTurn]);
    ASSERT_GE(turn.size(), 4u);
    EXPECT_GE(*std::max_element(turn.begin(), turn.begin() + 4),
              *std::max_element(turn.begin(), turn.end()) - 1.0);
    // The ending starts thin and is fullest in its last third (the last chorus).
    const std::vector<double> ending = Windows(mixes[kMusicEnding]);
    ASSERT_GE(ending.size(), 6u);
    const auto loudest = std::max_element(ending.begin(), ending.end());
    EXPECT_LE(ending.front(), *loudest - 3.0);
    EXPECT_GE(loudest - ending.begin(), static_cast<std::ptrdiff_t>(2 * ending.size() / 3));
}

// Where a repeating MIDI piece starts again, the mixer's output takes no larger a step than the music
// takes in the second before.
TEST_F(MixLevels, RepeatingPiecesStartAgainWithoutAClick) {
    for (const int32_t music : kLoopingPieces) {
        SCOPED_TRACE(MusicFileName(music));
        const std::vector<int16_t> more = MixMusic(music, 1.0);
        ASSERT_GT(more.size() / 2, size_t{2 * kSampleRate});
        const size_t seam = more.size() / 2 - kSampleRate;  // within a frame of it
        EXPECT_LE(LargestStep(more, seam - 100, seam + 100),
                  LargestStep(more, seam - kSampleRate, seam - 100));
    }
}

TEST_F(MixLevels, TheTurnEndJingleGoesOnIntoASofterBedWithoutAClick) {
    const std::vector<int16_t> mix = MixMusic(kMusicTurnEnd);
    const std::vector<double> windows = Windows(mix);
    // The bed lasts at least 15 s after the jingle, never silent and softer than the jingle.
    ASSERT_GE(windows.size(), 6u);
    const double jingle = WindowRmsDbfs(mix, 2, 0, kJingleFrames);
    for (size_t w = 1; w < 6; ++w) {
        SCOPED_TRACE(w);
        EXPECT_GT(windows[w], -40.0);
        EXPECT_LT(windows[w], jingle);
    }
    EXPECT_LE(LargestStep(mix, kJingleFrames - 2000, kJingleFrames + 2000),
              LargestStep(mix, 0, kJingleFrames));
}

TEST_F(MixLevels, EffectsCarryTheirHighBandAndAreHeardOverTheMusicWithoutClipping) {
    for (const int32_t effect : kEffectsWithTheirOwnFile) {
        SCOPED_TRACE(EffectFileName(effect));
        const std::vector<int16_t> mix = MixEffect(effect);
        ASSERT_FALSE(mix.empty());
        const Levels levels = MeasureLevels(mix, 2);
        // Small speakers play little below 250 Hz: every effect keeps a good part of its power above it.
        EXPECT_GE(levels.high_dbfs, levels.rms_dbfs - 8.0);
        // Its peaks stand well above the loudest music's mean level, and over the music's loudest peak it
        // stays below full scale.
        EXPECT_GE(levels.peak_dbfs, kBandDbfs + kBandWidthDb + 6.0);
        EXPECT_LT(Linear(levels.peak_dbfs) + Linear(kMusicPeakCeilingDbfs), 1.0);
    }
    // The falling star plays two earthquakes at once in the event phase, over the bed after the jingle
    // (the event phase begins after the pause of 3.4 s that follows the last turn).
    const std::vector<int16_t> turn_end = MixMusic(kMusicTurnEnd);
    const std::vector<int16_t> bed(turn_end.begin() + 2 * static_cast<size_t>(3.4 * kSampleRate),
                                   turn_end.end());
    EXPECT_LT(LoudestOverlay(bed, MixEffect(kEffectEarthquake), 2), 32767);
}

}  // namespace
