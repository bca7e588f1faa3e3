#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/platform/audio.h"
#include "game/sound/music.h"
#include "game/sound/sound_effects.h"
#include "tests/game/support/game_test_support.h"

namespace {

namespace fs = std::filesystem;

void WriteWav(const fs::path& path, int channels, int rate, int bits, const std::vector<uint8_t>& data) {
    test_support::WriteFile(path, test_support::WavFile(channels, rate, bits, data));
}

std::vector<uint8_t> Constant16(int frames, int16_t value) {
    std::vector<uint8_t> data;
    for (int i = 0; i < frames; ++i) {
        data.push_back(static_cast<uint8_t>(value & 0xFF));
        data.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    return data;
}

class SoundTest : public ::testing::Test {
  protected:
    void TearDown() override {
        StopMusic();
        StopMusicStream();
        CloseDirectMusic();
    }
    test_support::TemporaryWorkingFolder folder_{"sound"};
};

TEST_F(SoundTest, EffectsOverlapInsteadOfCuttingEachOther) {
    WriteWav("se/select.wav", 1, kAudioRate, 16, Constant16(1000, 1000));
    ASSERT_TRUE(StartDirectMusic());
    CloseAudio();  // the test pulls the mix itself
    ASSERT_TRUE(EffectLoaded(0));
    PlaySoundEffect(0);
    std::vector<int16_t> out(2 * 600);
    MixAudio(out.data(), 300);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], 1000);  // mono is heard on both sides
    PlaySoundEffect(0);       // the first instance plays on under the second
    MixAudio(out.data(), 300);
    EXPECT_EQ(out[0], 2000);
    EXPECT_EQ(PlayingVoices(), 2);
    MixAudio(out.data(), 600);
    EXPECT_EQ(out[2 * 450], 1000);  // the first has ended, the second still sounds
    MixAudio(out.data(), 600);
    EXPECT_EQ(out[0], 1000);  // the second's last 100 frames, then silence
    EXPECT_EQ(out[2 * 100], 0);
    EXPECT_EQ(PlayingVoices(), 0);
}

TEST_F(SoundTest, EffectTableAndMissingFiles) {
    for (int effect : {0, 9, 10, 16, 20, 31}) EXPECT_STREQ(EffectFileName(effect), "select.wav") << effect;
    EXPECT_STREQ(EffectFileName(8), "flamewind.wav");
    EXPECT_STREQ(EffectFileName(11), "flamewind.wav");
    EXPECT_STREQ(EffectFileName(15), "unlucky.wav");
    // No se folder at all: sound still starts, every effect is silent.
    ASSERT_TRUE(StartDirectMusic());
    CloseAudio();
    PlaySoundEffect(0);
    PlaySoundEffect(12);
    PlaySoundEffect(-1);
    PlaySoundEffect(32);
    EXPECT_EQ(PlayingVoices(), 0);
}

TEST_F(SoundTest, AMissingWavPieceIsReportedOnceAndStaysCurrent) {
    test_support::RecordMessageBoxes record;
    ASSERT_TRUE(StartDirectMusic());
    ASSERT_TRUE(StartDirectSound());
    PlayMusic(9);
    ASSERT_EQ(test_support::RecordedMessages().size(), 1u);
    EXPECT_EQ(test_support::RecordedMessages()[0].first, "ファイルロードに失敗したなりー");
    EXPECT_EQ(test_support::RecordedMessages()[0].second, "ERROR");
    EXPECT_EQ(g_current_music, 9);
    PlayMusic(9);  // the current number: nothing, not even a second message
    EXPECT_EQ(test_support::RecordedMessages().size(), 1u);
    PlayMusic(4);  // a MIDI piece whose file is missing is silent
    EXPECT_EQ(g_current_music, 4);
    EXPECT_EQ(test_support::RecordedMessages().size(), 1u);
}

// Frames that carry their own index: left = index, right = its complement.
std::vector<uint8_t> IndexedFrames(int frames) {
    std::vector<uint8_t> data;
    for (int i = 0; i < frames; ++i) {
        const auto left = static_cast<uint16_t>(i), right = static_cast<uint16_t>(~i);
        data.insert(data.end(), {static_cast<uint8_t>(left), static_cast<uint8_t>(left >> 8),
                                 static_cast<uint8_t>(right), static_cast<uint8_t>(right >> 8)});
    }
    return data;
}

TEST_F(SoundTest, RepeatingWavGoesOnFromItsLoopPointOnAWholeFrame) {
    // Piece 8 loops at 34.57 s. At 11025 Hz, 16-bit stereo that is byte 1524537, inside a frame: the stream
    // must go on from the frame that starts at 1524536.
    constexpr int kRate = 11025;
    constexpr int kFrames = 1524536 / 4 + 3000;
    WriteWav("bgm/bgm6.wav", 2, kRate, 16, IndexedFrames(kFrames));
    ASSERT_TRUE(StartDirectMusic());
    ASSERT_TRUE(StartDirectSound());
    CloseAudio();  // the test moves the play position itself, faster than the clock
    PlayMusic(8);
    ASSERT_EQ(g_current_music, 8);

    const int ring_frames = 3 * kRate;
    std::vector<int16_t> out(2 * 22050);
    bool looped = false;
    for (int step = 0; step < 200 && !looped; ++step) {
        MixAudio(out.data(), 22050);  // half a second of output, a fifth of the ring
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::vector<uint8_t> ring(static_cast<size_t>(ring_frames) * 4);
        ASSERT_TRUE(ReadStreamBuffer(0, ring.data(), static_cast<int>(ring.size())));
        for (int f = 0; f < ring_frames; ++f) {
            const uint16_t left = static_cast<uint16_t>(ring[4 * f] | ring[4 * f + 1] << 8);
            const uint16_t right = static_cast<uint16_t>(ring[4 * f + 2] | ring[4 * f + 3] << 8);
            ASSERT_EQ(right, static_cast<uint16_t>(~left))
                << "frame " << f << " is not a whole frame of the file";
            const int next = (f + 1) % ring_frames;
            const uint16_t next_left = static_cast<uint16_t>(ring[4 * next] | ring[4 * next + 1] << 8);
            if (left == static_cast<uint16_t>(kFrames - 1) &&
                next_left == static_cast<uint16_t>(1524536 / 4)) {
                looped = true;
            }
        }
    }
    EXPECT_TRUE(looped) << "the last frame is not followed by the loop point's frame";
    EXPECT_TRUE(StreamHasMoreData());
}

TEST_F(SoundTest, APieceThatDoesNotRepeatEndsInSilence) {
    WriteWav("bgm/g_over_a.wav", 1, 8000, 8, std::vector<uint8_t>(8000, 200));
    ASSERT_TRUE(StartDirectMusic());
    ASSERT_TRUE(StartDirectSound());
    CloseAudio();
    PlayMusic(9);
    std::vector<uint8_t> half(12000);
    for (int tries = 0; tries < 200 && StreamHasMoreData(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(StreamHasMoreData());
    ASSERT_TRUE(ReadStreamBuffer(0, half.data(), 12000));
    EXPECT_EQ(half[0], 200);
    EXPECT_EQ(half[7999], 200);
    EXPECT_EQ(half[8000], 0);  // the rest of the first half is filled with zero bytes
    PlayMusic(0);              // switching to a MIDI piece stops the stream and its worker first
    EXPECT_EQ(g_current_music, 0);
}

}  // namespace
