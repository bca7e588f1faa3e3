// The generated effects and music, checked as the game will load them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "tests/tools/soundgen/sound_file_reader.h"
#include "tools/common/whole_file.h"
#include "tools/soundgen/render.h"
#include "tools/soundgen/score.h"
#include "tools/soundgen/source_text.h"
#include "tools/soundgen/wav_file.h"

namespace {

// The build supplies this path to the built game folder, which holds the se and bgm files under
// test.
const std::string kGame = KORO_DIST_GAME;

// Levels are measured against 32768, so 16384 gives about -6.02 dBFS.
double Dbfs(int value) {
    return 20.0 * std::log10(std::abs(value) / 32768.0);
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Widening to int lets -32768 count as a peak of 32768.
    for (const int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// The mean sample: a DC offset eats headroom in the mix and thumps when the clip starts or stops.
double Mean(const std::vector<int16_t>& samples, size_t from, size_t to) {
    // The caller passes to > from; the sum is divided by the number of samples in [from, to).
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += samples[i];
    return sum / static_cast<double>(to - from);
}

// RMS in dBFS.
double Rms(const std::vector<int16_t>& samples) {
    double power = 0;
    for (const int16_t s : samples) power += static_cast<double>(s) * s;
    // This uses 10·log10 because it is a ratio of power: a clip of constant 16384 gives about
    // -6.02 dBFS.
    return 10.0 * std::log10(power / static_cast<double>(samples.size()) / (32768.0 * 32768.0));
}

bool HasClipping(const std::vector<int16_t>& samples) {
    // A sample one step short of either rail, at 32767 or -32767, already counts as clipped.
    return std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s >= 32767 || s <= -32767; });
}

struct EffectCase {
    const char* name;
    double min_seconds;
    double max_seconds;
    // The jingle flag picks the generator's "jingle" mode instead of "effect" when the bytes are
    // rebuilt in SameSourcesGiveTheSameBytes.
    bool jingle = false;  // played on the music's instruments, not synthesised
};

// Each effect's file name and the range of lengths it is allowed, in seconds.
constexpr EffectCase kEffects[] = {
    {"select", 0.03, 0.15},  {"kaizou", 0.4, 0.8},     {"product", 0.15, 0.3}, {"use", 0.1, 0.2},
    {"pin", 0.15, 0.25},     {"pon", 0.15, 0.25},      {"buysell", 0.3, 0.5},  {"poison", 0.3, 0.5},
    {"flamewind", 1.0, 2.0}, {"earthquake", 2.0, 3.0}, {"typhoon", 4.0, 6.0},  {"happy", 1.0, 1.5, true},
    {"unlucky", 1.0, 1.5},
};

TEST(SoundEffects, AreShortCleanBalancedMonoClips) {
    double loudest = -100.0;
    double softest = 0.0;
    for (const EffectCase& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        WavInfo wav;
        ASSERT_TRUE(ReadWav(ReadBytes(kGame + "/se/" + effect.name + ".wav"), wav));
        // The file must hold exactly a fmt chunk followed by a data chunk, with no extra chunks.
        EXPECT_EQ(wav.chunks, (std::vector<std::string>{"fmt ", "data"}));
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.sample_rate, 44100);
        EXPECT_EQ(wav.bits, 16);
        ASSERT_FALSE(wav.samples.empty());
        const double seconds = static_cast<double>(wav.samples.size()) / 44100.0;
        EXPECT_GE(seconds, effect.min_seconds);
        EXPECT_LE(seconds, effect.max_seconds);
        EXPECT_FALSE(HasClipping(wav.samples));
        const int peak = Peak(wav.samples);
        // Each peak must sit within 1 dB of the shared effect peak.
        EXPECT_NEAR(Dbfs(peak), kEffectPeakDbfs, 1.0);
        // No DC offset in either half (a narrow pulse wave carries one unless it is taken out).
        const size_t half = wav.samples.size() / 2;
        // The mean of each half must stay below 0.5% of the peak; for a peak of 20000 that allows
        // 100.
        EXPECT_LT(std::abs(Mean(wav.samples, 0, half)), 0.005 * peak);
        EXPECT_LT(std::abs(Mean(wav.samples, half, wav.samples.size())), 0.005 * peak);
        loudest = std::max(loudest, Dbfs(peak));
        // softest starts at 0 dBFS and loudest at -100, so the first clip sets both of them.
        softest = std::min(softest, Dbfs(peak));
        // No click at either end, and no leading silence: sound within the first 5 ms.
        EXPECT_LT(std::abs(wav.samples.front()), 100);
        EXPECT_LT(std::abs(wav.samples.back()), 100);
        const auto first_sound = std::find_if(wav.samples.begin(), wav.samples.end(),
                                              [&](int16_t s) { return std::abs(s) > peak / 20; });
        EXPECT_LT(first_sound - wav.samples.begin(), 220);
    }
    // The peaks of all the effects must lie within 2 dB of one another.
    EXPECT_LT(loudest - softest, 2.0);
}

struct MidiCase {
    const char* name;
    double min_seconds;
    double max_seconds;
    // loops marks a piece that must keep sounding into its last beat so that the repeat leaves no
    // gap.
    bool loops;
};

constexpr MidiCase kMidi[] = {
    {"PSMAT503.mid", 60, 90, true},  {"penpengusa2.mid", 90, 120, true}, {"PSMAT041.MID", 45, 60, true},
    {"PSMAT069.mid", 60, 90, true},  {"PSMAT501.mid", 60, 90, true},     {"PSML017.mid", 15, 60, true},
    {"PSMAT502.mid", 90, 120, true}, {"PSMAT001.MID", 17, 23, false},
};

TEST(MidiMusic, LoopsCleanlyWithGeneralMidiOnly) {
    for (const MidiCase& tune : kMidi) {
        SCOPED_TRACE(tune.name);
        MidiInfo midi;
        ASSERT_TRUE(ReadMidi(ReadBytes(kGame + "/bgm/" + tune.name), midi));
        EXPECT_TRUE(midi.format == 0 || midi.format == 1);
        ASSERT_GT(midi.division, 0);
        EXPECT_FALSE(midi.has_sysex);
        // Seconds are ticks ÷ division × microseconds per quarter ÷ 1e6; for example 11520 ticks
        // at division 96 and 500000 µs per quarter give 60 s.
        const double seconds =
            static_cast<double>(midi.end_tick) / midi.division * static_cast<double>(midi.tempo) / 1e6;
        EXPECT_GE(seconds, tune.min_seconds);
        EXPECT_LE(seconds, tune.max_seconds);
        // Every track ends together on a bar line, with sound from the very start to the last beat.
        for (const int64_t end : midi.track_ends) EXPECT_EQ(end, midi.end_tick);
        // A bar is division × beats_per_bar ticks, so the end must fall on a whole number of bars.
        EXPECT_EQ(midi.end_tick % (int64_t{midi.division} * midi.beats_per_bar), 0);
        EXPECT_EQ(midi.first_note_on, 0);
        EXPECT_LE(midi.last_note_off, midi.end_tick);
        if (tune.loops) {
            // For a looping piece, some note must end within the last quarter note before the end.
            EXPECT_GT(midi.last_note_off, midi.end_tick - midi.division);
        }
        // Every melodic channel chooses its instrument; levels leave headroom.
        for (const int channel : midi.channels_with_notes) {
            // Channel 9, counting from zero, is the General MIDI drum channel and needs no program
            // change.
            if (channel == 9) continue;
            const auto& set = midi.channels_with_program;
            EXPECT_NE(std::find(set.begin(), set.end(), channel), set.end()) << "channel " << channel;
        }
        EXPECT_LE(midi.max_velocity, 110);
        EXPECT_LE(midi.max_volume, 110);
    }
}

struct WavTuneCase {
    const char* name;
    double min_seconds;
    double max_seconds;
    // The frame the playback jumps back to when it repeats, or -1 for a tune played once.
    int64_t loop_frame;  // -1: played once
};

constexpr WavTuneCase kWavTunes[] = {
    {"bgm6.wav", 40, 120, 1524537}, {"g_over_a.wav", 3, 6, -1},      {"g_over_b.wav", 3, 6, -1},
    {"bgm7.wav", 10, 120, 0},       {"morning_ray.wav", 10, 60, -1}, {"win_a.wav", 3, 8, -1},
    {"win_b.wav", 3, 8, -1},
};

// The largest step between neighbouring samples of one channel in [from, to) frames.
int LargestStep(const std::vector<int16_t>& samples, int64_t from, int64_t to, int channel) {
    // Frames are interleaved as pairs, so index 2f + channel picks one side; starting at from + 1
    // keeps both frames of each step inside [from, to).
    int largest = 0;
    for (int64_t f = from + 1; f < to; ++f)
        largest = std::max(largest, std::abs(samples[static_cast<size_t>(2 * f + channel)] -
                                             samples[static_cast<size_t>(2 * (f - 1) + channel)]));
    return largest;
}

TEST(WavMusic, StereoTracksWithTheirLoopPoints) {
    for (const WavTuneCase& tune : kWavTunes) {
        SCOPED_TRACE(tune.name);
        WavInfo wav;
        ASSERT_TRUE(ReadWav(ReadBytes(kGame + "/bgm/" + tune.name), wav));
        EXPECT_EQ(wav.chunks, (std::vector<std::string>{"fmt ", "data"}));
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 2);
        EXPECT_EQ(wav.sample_rate, 44100);
        EXPECT_EQ(wav.bits, 16);
        const auto frames = static_cast<int64_t>(wav.samples.size() / 2);
        EXPECT_GE(frames, tune.min_seconds * 44100);
        EXPECT_LE(frames, tune.max_seconds * 44100);
        EXPECT_FALSE(HasClipping(wav.samples));
        // At the music's loudness, or below it where the peaks would pass their ceiling.
        const int peak = Peak(wav.samples);
        // A tune either sits at kTuneRmsDbfs within 0.1 dB, or it was held down because its peak
        // reached the ceiling.
        EXPECT_LE(Dbfs(peak), kTunePeakCeilingDbfs + 0.1);
        EXPECT_TRUE(std::abs(Rms(wav.samples) - kTuneRmsDbfs) < 0.1 ||
                    Dbfs(peak) > kTunePeakCeilingDbfs - 0.1);
        if (tune.loop_frame < 0) {
            // A tune played once must end near zero so that it stops without a click.
            EXPECT_LT(std::abs(wav.samples[wav.samples.size() - 1]), 100);
            continue;
        }
        // Longer than 1.5 s after the loop point, and the jump back is no larger a step than the music around
        // it takes anyway.
        EXPECT_GT(frames - tune.loop_frame, 66150);
        for (int channel = 0; channel < 2; ++channel) {
            // wrap is the step the playback takes when it jumps from the last frame back to the
            // loop frame.
            const int wrap = std::abs(wav.samples[static_cast<size_t>(2 * tune.loop_frame + channel)] -
                                      wav.samples[static_cast<size_t>(2 * (frames - 1) + channel)]);
            // This is the largest step inside the last 2000 frames and inside the first 2000
            // frames after the loop point, so the jump is measured against the music on both sides
            // of it.
            const int around =
                std::max(LargestStep(wav.samples, frames - 2000, frames, channel),
                         LargestStep(wav.samples, tune.loop_frame, tune.loop_frame + 2000, channel));
            EXPECT_LE(wrap, around) << "channel " << channel;
        }
    }
}

TEST(WavMusic, Bgm6IntroEndsAtByte6098148) {
    std::string text;
    std::string error;
    Score score;
    ASSERT_TRUE(ReadWholeFile(std::string(KORO_SOUND_SOURCE) + "/bgm/bgm6.wav.txt", text));
    ASSERT_TRUE(ParseScore(text, score, error)) << error;
    std::vector<float> stereo;
    int64_t loop_frame = 0;
    ASSERT_TRUE(RenderScore(score, FindSoundfont(), stereo, loop_frame, error)) << error;
    // A stereo 16-bit frame takes 4 bytes, so loop frame 1524537 sits at byte 6098148, the same
    // point kWavTunes gives for bgm6.wav.
    EXPECT_EQ(loop_frame * 4, 6098148);
    EXPECT_GT(static_cast<int64_t>(stereo.size() / 2) - loop_frame, 66150);
}

// It uses EXPECT rather than ASSERT, so a source that fails to read or parse still returns a
// Score, possibly empty; the callers assert on its parts.
Score ReadTuneSource(const std::string& name) {
    std::string text;
    std::string error;
    Score score;
    EXPECT_TRUE(ReadWholeFile(std::string(KORO_SOUND_SOURCE) + "/bgm/" + name + ".txt", text)) << name;
    EXPECT_TRUE(ParseScore(text, score, error)) << name << ": " << error;
    return score;
}

// Returns the first part with the given name, or nullptr when there is none.
const ScorePart* PartNamed(const Score& score, const std::string& name) {
    for (const ScorePart& part : score.parts)
        if (part.name == name) return &part;
    return nullptr;
}

// Each piece sounds like itself: a lead instrument (its first part) and, where it has drums, a groove that no
// other piece uses. The turn music and the harvest music, which follow each other every round, also differ
// in pace and in their accompaniment.
TEST(Music, EveryPieceHasItsOwnLeadAndGroove) {
    std::vector<std::string> names;
    for (const MidiCase& tune : kMidi) names.emplace_back(tune.name);
    for (const WavTuneCase& tune : kWavTunes) names.emplace_back(tune.name);
    // Each map records the first piece to use a lead program or a groove. emplace refuses a
    // duplicate and returns the existing owner for the failure message.
    std::map<int, std::string> lead_of;
    std::map<std::string, std::string> groove_of;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Score score = ReadTuneSource(name);
        ASSERT_FALSE(score.parts.empty());
        const ScorePart& lead = score.parts.front();
        EXPECT_EQ(lead.style, "line");
        const auto [lead_owner, new_lead] = lead_of.emplace(lead.program, name);
        EXPECT_TRUE(new_lead) << "lead program " << lead.program << " also leads " << lead_owner->second;
        for (const ScorePart& part : score.parts) {
            // Only drum parts that play a groove are compared; drums written out as lines are
            // skipped.
            if (part.channel != kDrumChannel || part.style == "line") continue;
            const auto [groove_owner, new_groove] = groove_of.emplace(part.style, name);
            EXPECT_TRUE(new_groove) << "groove " << part.style << " also drives " << groove_owner->second;
        }
    }
    const Score turn = ReadTuneSource("PSMAT041.MID");
    const Score harvest = ReadTuneSource("PSMAT069.mid");
    // The faster tempo must exceed the slower by more than 15%; 120 against 100 gives 1.2.
    EXPECT_GT(std::max(turn.tempo, harvest.tempo) / std::min(turn.tempo, harvest.tempo), 1.15);
    const ScorePart* turn_bass = PartNamed(turn, "bass");
    const ScorePart* harvest_bass = PartNamed(harvest, "bass");
    ASSERT_TRUE(turn_bass && harvest_bass);
    EXPECT_NE(turn_bass->style, harvest_bass->style);
    // The part after the lead accompanies the chords.
    ASSERT_GE(turn.parts.size(), 2u);
    ASSERT_GE(harvest.parts.size(), 2u);
    EXPECT_NE(turn.parts[1].style, harvest.parts[1].style);
}

TEST(SoundGeneration, SameSourcesGiveTheSameBytes) {
    // Of this process alone: two test runs at once (two build folders) must not share it.
    const auto dir = std::filesystem::temp_directory_path() / ("koro_soundgen_again_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    struct Job {
        std::string mode;
        std::string source;
        std::string built;
    };
    std::vector<Job> jobs;
    for (const EffectCase& effect : kEffects)
        jobs.push_back({effect.jingle ? "jingle" : "effect", std::string("se/") + effect.name + ".txt",
                        kGame + "/se/" + effect.name + ".wav"});
    for (const MidiCase& tune : kMidi)
        jobs.push_back({"midi", std::string("bgm/") + tune.name + ".txt", kGame + "/bgm/" + tune.name});
    for (const WavTuneCase& tune : kWavTunes)
        jobs.push_back({"render", std::string("bgm/") + tune.name + ".txt", kGame + "/bgm/" + tune.name});
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.source);
        const std::string out = (dir / "again").string();
        // The paths are single-quoted for the shell, the generator's output is discarded, and a
        // nonzero exit fails the job.
        const std::string command = std::string("'") + KORO_SOUNDGEN_EXE + "' " + job.mode + " '" +
                                    KORO_SOUND_SOURCE + "/" + job.source + "' '" + out + "' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string again = ReadBytes(out);
        EXPECT_FALSE(again.empty());
        // The rebuilt file must equal the built one byte for byte.
        EXPECT_TRUE(again == ReadBytes(job.built));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
