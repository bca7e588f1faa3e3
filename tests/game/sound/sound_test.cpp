#include <gtest/gtest.h>
#include <unistd.h>

#include <bitset>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/platform/audio.h"
#include "game/sound/midi_song.h"
#include "game/sound/music.h"
#include "game/sound/sound_effects.h"
#include "tests/game/sound/song_builder.h"
#include "tests/game/support/game_test_support.h"

namespace {

namespace fs = std::filesystem;
using song_builder::Loudness;
using song_builder::MidiFile;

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

TEST_F(SoundTest, AStereoEffectKeepsItsSidesAndOneAtAnotherRateTakesItsOwnTime) {
    std::vector<uint8_t> data;
    for (int i = 0; i < 300; ++i) {
        for (const std::vector<uint8_t>& frame : {Constant16(1, 1000), Constant16(1, -500)}) {
            data.insert(data.end(), frame.begin(), frame.end());
        }
    }
    WriteWav("se/kaizou.wav", 2, kAudioRate / 2, 16, data);
    WriteWav("se/product.wav", 1, kAudioRate / 4, 16, Constant16(100, 700));
    ASSERT_TRUE(StartDirectMusic());
    CloseAudio();
    PlaySoundEffect(1);
    PlaySoundEffect(2);
    std::vector<int16_t> out(2 * 1000);
    MixAudio(out.data(), 1000);
    // Half-way through both: each side its own, the mono one on both.
    EXPECT_NEAR(out[2 * 200], 1700, 2);
    EXPECT_NEAR(out[2 * 200 + 1], 200, 2);
    // The mono one (100 frames at a quarter of the rate) is over after about 400 frames, the stereo one
    // (300 at half) after about 600.
    EXPECT_NEAR(out[2 * 500], 1000, 2);
    EXPECT_NEAR(out[2 * 500 + 1], -500, 2);
    EXPECT_EQ(out[2 * 700], 0);
    EXPECT_EQ(out[2 * 700 + 1], 0);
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
    // The worker's first refill: until it has run the ring holds silence, not frames of the file.
    uint8_t first[4] = {};
    for (int tries = 0; tries < 400 && first[2] != 0xFF; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(ReadStreamBuffer(0, first, 4));
    }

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

// At the default tempo of 96 ticks a half second: a note of a quarter second, then silence until the song
// ends at two seconds.
const std::vector<uint8_t> kOneNote = {0x00, 0x90, 60, 100, 0x30, 0x80, 60, 0, 0x82, 0x50, 0xB0, 0x07, 100};

const std::vector<std::pair<std::string, std::string>> kLoadFailedOnce = {
    {"ファイルロードに失敗したなりー", "ERROR"}};

// Only the instruments the songs choose are read from the soundfont, so the check of a song names them.
TEST(MidiSongInstruments, AreTheProgramsItsTracksChooseOnTheMelodicAndTheDrumChannels) {
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> tracks;
        std::vector<size_t> melodic, drums;
        bool any;
    };
    const std::vector<Case> cases = {
        {"no program change", {{0x00, 0x90, 60, 100, 0x30, 0x80, 60, 0}}, {}, {}, false},
        {"channels 1 and 16", {{0x00, 0xC0, 33, 0x00, 0xCF, 127}}, {33, 127}, {}, false},
        {"the drum channel", {{0x00, 0xC9, 25, 0x00, 0x99, 36, 100}}, {}, {25}, false},
        {"running status", {{0x00, 0xC1, 40, 0x10, 41, 0x10, 42}}, {40, 41, 42}, {}, false},
        {"every track", {{0x00, 0xC0, 1}, {0x00, 0xC9, 8}, {0x00, 0xC2, 2}}, {1, 2}, {8}, false},
        {"a controller's value is no program", {{0x00, 0xB0, 0x00, 8, 0x00, 0xC0, 5}}, {5}, {}, false},
        {"system exclusive may make any channel a drum channel",
         {{0x00, 0xC0, 3, 0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
         {3},
         {},
         true},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> song = MidiFile(c.tracks);
        const MidiSongCheck check = CheckMidiSong(song.data(), song.size());
        ASSERT_TRUE(check.whole) << c.name;
        std::bitset<128> melodic, drums;
        for (size_t program : c.melodic) melodic.set(program);
        for (size_t program : c.drums) drums.set(program);
        EXPECT_EQ(check.instruments.melodic, melodic) << c.name;
        EXPECT_EQ(check.instruments.drums, drums) << c.name;
        EXPECT_EQ(check.instruments.any, c.any) << c.name;
    }
}

TEST_F(SoundTest, ADamagedSongIsReportedOnceAndSilentWhileTheGameGoesOn) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> garbage = MidiFile({{}});
    garbage.resize(14);  // the header alone, announcing one track
    for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<uint8_t>(i * 37 + 11));
    const std::vector<Case> cases = {
        {"an empty track", MidiFile({{}})},
        {"only a tempo, no events", MidiFile({{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}})},
        {"notes that take no time", MidiFile({{0x00, 0x90, 60, 100, 0x00, 0x80, 60, 0}})},
        {"a real header followed by random bytes", garbage},
        {"a track cut short", MidiFile({{0x00, 0x90, 60, 100, 0x60}}, false)},
        // The synthesiser takes the data byte after the text as a meta event that runs past the file.
        {"a running status after a meta event",
         MidiFile({{0x00, 0xC0, 0x00, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x01, 0x60, 0x90, 60, 100}})},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.what);
        test_support::WriteFile("bgm/PSMAT501.mid", bad.file);
        test_support::RecordMessageBoxes record;
        ASSERT_TRUE(StartDirectMusic());
        ASSERT_TRUE(StartDirectSound());
        CloseAudio();  // the test pulls the mix itself
        WaitForSoundfont();
        PlayMusic(4);  // the title tune, which repeats
        EXPECT_EQ(test_support::RecordedMessages(), kLoadFailedOnce);
        EXPECT_EQ(g_current_music, 4);
        std::vector<int16_t> out(2 * 4096);
        for (int i = 0; i < 20; ++i) MixAudio(out.data(), 4096);  // returns: nothing spins in the mixer
        EXPECT_EQ(Loudness(out), 0.0);
        PlaySoundEffect(0);  // the game goes on: effects and other music still work
        PlayMusic(9);
        EXPECT_EQ(test_support::RecordedMessages().size(), 2u);  // that one is missing
        StopMusic();
        CloseDirectMusic();
    }
}

TEST_F(SoundTest, ARepeatingSongStartsAgainAfterItsEnd) {
    test_support::WriteFile("bgm/PSMAT501.mid", MidiFile({kOneNote}));
    test_support::RecordMessageBoxes record;
    ASSERT_TRUE(StartDirectMusic());
    ASSERT_TRUE(StartDirectSound());
    CloseAudio();
    PlayMusic(4);  // asked for while the soundfont may still be read: it starts from its beginning once read
    EXPECT_TRUE(test_support::RecordedMessages().empty());
    WaitForSoundfont();
    // The note sounds for a quarter second, dies away, and sounds again when the song repeats at two seconds.
    const int quarter = kAudioRate / 4;
    std::vector<int16_t> first(2 * quarter), rest(2 * 6 * quarter), quiet(2 * quarter), again(2 * quarter);
    MixAudio(first.data(), quarter);
    MixAudio(rest.data(), 6 * quarter);
    MixAudio(quiet.data(), quarter);
    MixAudio(again.data(), quarter);
    EXPECT_GT(Loudness(first), 100.0);
    EXPECT_GT(Loudness(again), 100.0) << "the song did not start again";
    EXPECT_GT(Loudness(again), 4 * Loudness(quiet));
}

// Formats the mixer cannot play, each in an otherwise well-formed file.
struct BadFormat {
    const char* what;
    int channels, rate, bits;
    uint16_t tag = 1;
    int block_align = 0;  // 0: the one that matches
};
const BadFormat kBadFormats[] = {
    {"a rate of 2^30 + 1", 2, (1 << 30) + 1, 16},
    {"a rate of 0", 2, 0, 16},
    {"three channels", 3, 22050, 16},
    {"no channels", 0, 22050, 16},
    {"24 bits", 2, 22050, 24},
    {"a compressed format", 1, 22050, 4, 2, 256},
    {"a block alignment that does not match", 2, 22050, 16, 1, 3},
};

std::vector<uint8_t> BadWav(const BadFormat& format) {
    std::vector<uint8_t> file = test_support::WavFile(1, 8000, 16, Constant16(4000, 1000));
    const auto put = [&file](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    const int align = format.block_align != 0 ? format.block_align : format.channels * format.bits / 8;
    put(20, format.tag, 2);
    put(22, static_cast<uint32_t>(format.channels), 2);
    put(24, static_cast<uint32_t>(format.rate), 4);
    put(28, static_cast<uint32_t>(format.rate) * static_cast<uint32_t>(align), 4);
    put(32, static_cast<uint32_t>(align), 2);
    put(34, static_cast<uint32_t>(format.bits), 2);
    return file;
}

TEST_F(SoundTest, AWavOfAFormatTheMixerCannotPlayCountsAsAFileThatCannotBeOpened) {
    for (const BadFormat& format : kBadFormats) {
        SCOPED_TRACE(format.what);
        test_support::WriteFile("bgm/bgm6.wav", BadWav(format));
        test_support::WriteFile("se/pin.wav", BadWav(format));
        test_support::RecordMessageBoxes record;
        ASSERT_TRUE(StartDirectMusic());
        ASSERT_TRUE(StartDirectSound());
        CloseAudio();
        EXPECT_FALSE(EffectLoaded(4));
        PlayMusic(8);
        EXPECT_EQ(test_support::RecordedMessages(), kLoadFailedOnce);
        EXPECT_EQ(g_current_music, 8);
        std::vector<int16_t> out(2 * 4096);
        for (int i = 0; i < 40; ++i) MixAudio(out.data(), 4096);  // about four seconds of silence
        EXPECT_EQ(Loudness(out), 0.0);
        StopMusic();
        CloseDirectMusic();
    }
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
