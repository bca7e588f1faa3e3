// Reading tunes: written lines, accompaniment from the chords, the MIDI file's timing, and source errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tools/soundgen/sound_file_reader.h"
#include "tools/soundgen/midi_file.h"
#include "tools/soundgen/score.h"

namespace {

constexpr const char* kSmallTune = R"(
tempo 120
meter 4
part tune channel 1 program 73 velocity 100
part bass channel 2 program 32 velocity 90 style root5
section A
chords | C | F# G |
tune | c5/4 e5 g5/8. -/16 -/4 | f#5/2 g5/4 -/4 |
play A A
)";

TEST(Score, WrittenLinesAndBassFollowTheSource) {
    Score score;
    std::string error;
    ASSERT_TRUE(ParseScore(kSmallTune, score, error)) << error;
    EXPECT_EQ(score.body_ticks, 2 * 2 * 4 * kTicksPerQuarter);
    std::vector<ScoreNote> tune;
    std::vector<ScoreNote> bass;
    for (const ScoreNote& note : score.body) (note.channel == 0 ? tune : bass).push_back(note);
    ASSERT_EQ(tune.size(), 10u);  // c e g f# g, twice
    EXPECT_EQ(tune[0].key, 72);
    EXPECT_EQ(tune[2].key, 79);
    EXPECT_EQ(tune[2].tick, 2 * kTicksPerQuarter);
    EXPECT_EQ(tune[3].key, 78);
    EXPECT_EQ(tune[3].tick, 4 * kTicksPerQuarter);
    // The tie joins the last quarter to g5 (half plus a quarter, less the small gap between notes).
    EXPECT_GT(tune[4].length, 7 * kTicksPerQuarter / 4);
    EXPECT_LE(tune[4].tick + tune[4].length, 8 * kTicksPerQuarter);
    EXPECT_EQ(tune[5].tick, 8 * kTicksPerQuarter);
    EXPECT_EQ(tune[0].velocity, 100);
    // Bass: a root, then a fifth, under C; roots only under the half-bar chords F# and G.
    ASSERT_GE(bass.size(), 4u);
    EXPECT_EQ(bass[0].key % 12, 0);
    EXPECT_EQ(bass[1].key % 12, 7);
    EXPECT_EQ(bass[2].key % 12, 6);
    EXPECT_EQ(bass[3].key % 12, 7);
    for (const ScoreNote& note : score.body) EXPECT_LE(note.tick + note.length, score.body_ticks);
}

// A section's level moves every velocity in it, written lines, accompaniment and drums alike, and never
// past MIDI's range; the sections around it keep the parts' own velocities.
TEST(Score, ASectionLevelMovesTheVelocitiesOfThatSectionOnly) {
    Score score;
    std::string error;
    ASSERT_TRUE(ParseScore(R"(
part tune channel 1 velocity 120
part bass channel 2 velocity 90 style root
part drums channel 10 velocity 100 style pop
section Loud
level 20
chords | C |
tune | c5/1 |
section Soft
level -30
chords | C |
tune | c5/1 |
play Loud Soft Loud
)",
                           score, error))
        << error;
    const int64_t bar = 4 * kTicksPerQuarter;
    for (const ScoreNote& note : score.body) {
        const bool soft = note.tick >= bar && note.tick < 2 * bar;
        const int own = note.channel == 0 ? 120 : note.channel == 1 ? 90 : 100;
        if (soft) {
            EXPECT_LE(note.velocity, own - 30) << "channel " << note.channel << " tick " << note.tick;
        } else {
            EXPECT_GT(note.velocity, own - 30) << "channel " << note.channel << " tick " << note.tick;
        }
        EXPECT_LE(note.velocity, 127);
        if (note.channel == 0) {
            EXPECT_EQ(note.velocity, soft ? 90 : 127);
        }
    }
}

// Drum fills: toms on the last beat of bar 4 and the last two beats of bar 8 of an 8-bar section, nowhere
// else; bars count from each section's start, so the three-bar section after it has none. Every groove keeps
// its hits within MIDI's velocities, from the softest part the sources allow to the loudest.
TEST(Score, DrumsFillEveryFourthAndEighthBar) {
    for (const char* style :
         {"pop", "skip", "drive", "matsuri", "march", "polka", "clap", "light", "ballad", "bossa", "lilt"}) {
        for (const int velocity : {53, 127}) {
            SCOPED_TRACE(std::string(style) + " at velocity " + std::to_string(velocity));
            const std::string text = "tempo 120\nmeter 4\npart drums channel 10 velocity " +
                                     std::to_string(velocity) + " style " + style +
                                     "\nsection A\nchords | C | C | C | C | C | C | C | C |\n" +
                                     "section B\nchords | C | C | C |\nplay A B\n";
            Score score;
            std::string error;
            ASSERT_TRUE(ParseScore(text, score, error)) << error;
            const int64_t beat = kTicksPerQuarter;
            std::vector<int64_t> tom_beats;
            for (const ScoreNote& note : score.body) {
                if (note.key == 45 || note.key == 47 || note.key == 50) tom_beats.push_back(note.tick / beat);
            }
            tom_beats.erase(std::unique(tom_beats.begin(), tom_beats.end()), tom_beats.end());
            EXPECT_EQ(tom_beats, (std::vector<int64_t>{15, 30, 31}));
            for (const ScoreNote& note : score.body) {
                EXPECT_GE(note.velocity, 1);
                EXPECT_LE(note.velocity, 127);
            }
        }
    }
}

// Each chord pattern strikes on its own eighths of the bar.
TEST(Score, ChordPatternsStrikeOnTheirEighths) {
    const struct {
        const char* style;
        std::vector<int64_t> eighths;
    } cases[] = {
        {"block", {0}},
        {"offbeat", {2, 4, 6}},
        {"upbeat", {1, 3, 5, 7}},
        {"pulse", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"arp", {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.style);
        const std::string text = std::string("meter 4\npart keys channel 2 velocity 80 style ") + each.style +
                                 "\nsection A\nchords | C |\nplay A\n";
        Score score;
        std::string error;
        ASSERT_TRUE(ParseScore(text, score, error)) << error;
        std::vector<int64_t> eighths;
        for (const ScoreNote& note : score.body) eighths.push_back(note.tick / (kTicksPerQuarter / 2));
        eighths.erase(std::unique(eighths.begin(), eighths.end()), eighths.end());
        EXPECT_EQ(eighths, each.eighths);
    }
}

TEST(Score, MidiFileEndsOnTheLastBar) {
    Score score;
    std::string error;
    ASSERT_TRUE(ParseScore(kSmallTune, score, error)) << error;
    MidiInfo midi;
    ASSERT_TRUE(ReadMidi(EncodeMidiFile(score), midi));
    EXPECT_EQ(midi.format, 1);
    EXPECT_EQ(midi.track_ends, (std::vector<int64_t>(3, score.body_ticks)));
    EXPECT_EQ(midi.tempo, 500000);
    EXPECT_EQ(midi.first_note_on, 0);
    EXPECT_EQ(midi.channels_with_program, (std::vector<int>{0, 1}));
}

TEST(Score, RefusesBrokenSources) {
    const std::string head = "meter 4\npart tune channel 1\nsection A\n";
    const struct {
        std::string text;
        std::string error_has;
    } cases[] = {
        {head + "chords | C |\ntune | c5/4 d5 e5 |\nplay A\n", "does not add up"},
        {head + "chords | H |\ntune | c5/1 |\nplay A\n", "bad chord"},
        {head + "chords | C |\ntune | -/4 c5 d5 e5 |\nplay A\n", "tie"},
        {head + "chords | C |\ntune | c5/7 |\nplay A\n", "bad length"},
        {head + "chords | C |\ntune | x5/1 |\nplay A\n", "bad note"},
        {head + "chords | C | C |\ntune | c5/1 |\nplay A\n", "not as long"},
        {head + "chords | C |\nplay B\n", "no section B"},
        {head + "chords | C |\n", "nothing to play"},
        {"part a channel 1\npart b channel 1\n", "two parts on one channel"},
        {"part a channel 1 style swing\n", "unknown style"},
        {"part a channel 1 style pop\n", "unknown style"},
        {"part a channel 10 style block\n", "unknown style"},
        {head + "mute drums\nchords | C |\nplay A\n", "no part drums"},
        {head + "level 31\nchords | C |\nplay A\n", "a level is"},
        {head + "level soft\nchords | C |\nplay A\n", "a level is"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        Score score;
        std::string error;
        EXPECT_FALSE(ParseScore(each.text, score, error));
        EXPECT_NE(error.find(each.error_has), std::string::npos) << error;
    }
}

}  // namespace
