/*
 * Checks the soundfont cutter end to end. CutSoundfont reads a soundfont built in memory and fills
 * a SoundfontCut, and ReadSoundfontCut then serves the cut's bytes at any offset from the original
 * file. Those bytes are written to a file that fluidsynth loads beside the whole soundfont, so
 * presets and rendered notes can be compared. Damaged input must be refused with no pieces left
 * behind. A last test plays one song through the game's mixer with different wishes and compares
 * the samples.
 */
#include "game/platform/soundfont_cut.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/platform/audio.h"
#include "tests/game/platform/soundfont_builder.h"
#include "tests/game/sound/song_builder.h"

namespace {

using song_builder::Loudness;
using song_builder::MidiFile;
using soundfont_builder::BuildSoundfont;
using soundfont_builder::PresetSpec;

// Bass and bass variation share program 33 in banks 0 and 8, while drums (128:0) and kit 33
// (128:33) sit in the drum bank, so a melodic wish for 33 shows which banks and which fallbacks
// the cut keeps.
const std::vector<PresetSpec> kPresets = {
    {"piano", 0, 0, {0}, true},     {"keys", 0, 5, {1}},    {"bass", 0, 33, {2, 1}, false, true},
    {"bass variation", 8, 33, {3}}, {"drums", 128, 0, {4}}, {"kit 33", 128, 33, {0}},
    {"violin", 0, 40, {5}},
};
constexpr uint16_t kInstruments = 6;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The flush is needed because the same stream is read after this write; fclose on a tmpfile also
// removes it.
File OpenBytes(const std::vector<uint8_t>& bytes) {
    File file(std::tmpfile(), std::fclose);
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    std::fflush(file.get());
    return file;
}

// A failed read is only recorded, so the zero-filled buffer still comes back and the later
// comparisons report the damage.
std::vector<uint8_t> ReadWholeCut(const SoundfontCut& cut, std::FILE* original) {
    std::vector<uint8_t> bytes(cut.size);
    EXPECT_TRUE(ReadSoundfontCut(cut, original, 0, bytes.data(), bytes.size()));
    return bytes;
}

// fluidsynth loads by path. The file is closed when the function returns, so the bytes are on disk
// before the caller loads them. Each run overwrites the same name.
std::string WriteTemporary(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    File file(std::fopen(path.c_str(), "wb"), std::fclose);
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    return path;
}

// A synthesiser of its own on a soundfont file, without reverb and chorus.
struct TestSynth {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    int font = FLUID_FAILED;

    explicit TestSynth(const std::string& path) {
        fluid_settings_setnum(settings, "synth.sample-rate", 44100);
        synth = new_fluid_synth(settings);
        font = fluid_synth_sfload(synth, path.c_str(), 1);
    }
    ~TestSynth() {
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }
    // Comparing sets of (bank, program, name) ignores the order in which fluidsynth lists the
    // presets.
    std::set<std::tuple<int, int, std::string>> Presets() const {
        std::set<std::tuple<int, int, std::string>> presets;
        fluid_sfont_t* sfont = fluid_synth_get_sfont_by_id(synth, font);
        fluid_sfont_iteration_start(sfont);
        while (fluid_preset_t* preset = fluid_sfont_iteration_next(sfont)) {
            presets.emplace(fluid_preset_get_banknum(preset), fluid_preset_get_num(preset),
                            fluid_preset_get_name(preset));
        }
        return presets;
    }
    // A quarter second of a note on the preset, its bank chosen as a song chooses it.
    std::vector<int16_t> Note(int bank, int program) {
        // Banks 128 and up are reached through channel 9, the General MIDI drum channel, with no
        // bank select; other banks use controller 0 on channel 0.
        const int channel = bank >= 128 ? 9 : 0;
        // Both synthesisers start every note from the same reset state, so two renders can be
        // compared sample for sample.
        fluid_synth_system_reset(synth);
        if (bank < 128) fluid_synth_cc(synth, channel, 0, bank);
        fluid_synth_program_change(synth, channel, program);
        fluid_synth_noteon(synth, channel, 60, 100);
        // 11025 frames at 44100 Hz is a quarter second. Left samples fill the even indices and
        // right samples the odd ones of the same buffer, each with a step of 2.
        std::vector<int16_t> out(2 * 11025);
        fluid_synth_write_s16(synth, 11025, out.data(), 0, 2, out.data(), 1, 2);
        fluid_synth_noteoff(synth, channel, 60);
        return out;
    }
};

MidiInstruments Wanted(std::initializer_list<int> melodic, std::initializer_list<int> drums) {
    MidiInstruments wanted;
    for (int program : melodic) wanted.melodic.set(static_cast<size_t>(program));
    for (int program : drums) wanted.drums.set(static_cast<size_t>(program));
    return wanted;
}

TEST(SoundfontCut, KeepsTheWantedPresetsAndTheySoundAsInTheWholeSoundfont) {
    const std::vector<uint8_t> whole = BuildSoundfont(kPresets, kInstruments);
    const File original = OpenBytes(whole);
    SoundfontCut cut;
    // Only melodic 33 is wished, yet piano 0:0 and drums 128:0 are kept too, while kit 33 at
    // 128:33 is not.
    ASSERT_TRUE(CutSoundfont(original.get(), Wanted({33}, {}), cut));
    const std::vector<uint8_t> cut_bytes = ReadWholeCut(cut, original.get());
    EXPECT_LT(cut_bytes.size(), whole.size());
    // Everything before the preset data list stands where it stood, the sample data with it.
    const std::string_view preset_data_list = "pdta";
    // The list type follows the LIST id and its 4-byte size, so stepping back 8 lands on the start
    // of the preset data chunk.
    const auto list =
        std::search(whole.begin(), whole.end(), preset_data_list.begin(), preset_data_list.end()) - 8;
    // The comparison starts at byte 8 because the RIFF size before it shrinks with the cut.
    EXPECT_TRUE(std::equal(whole.begin() + 8, list, cut_bytes.begin() + 8));

    TestSynth full(WriteTemporary("koro_whole.sf2", whole));
    TestSynth cut_synth(WriteTemporary("koro_cut.sf2", cut_bytes));
    ASSERT_NE(full.font, FLUID_FAILED);
    ASSERT_NE(cut_synth.font, FLUID_FAILED) << "the synthesiser refuses the cut file";
    const std::set<std::tuple<int, int, std::string>> kept = {
        {0, 0, "piano"}, {0, 33, "bass"}, {8, 33, "bass variation"}, {128, 0, "drums"}};
    EXPECT_EQ(cut_synth.Presets(), kept);
    for (const auto& [bank, program, name] : kept) {
        const std::vector<int16_t> expected = full.Note(bank, program);
        // Silence would equal silence, so the reference note must be loud before the equality
        // means anything.
        EXPECT_GT(Loudness(expected), 100) << name;
        EXPECT_EQ(cut_synth.Note(bank, program), expected)
            << name << " sounds otherwise in the cut soundfont";
    }
}

TEST(SoundfontCut, ReadsAcrossItsPiecesAndNotPastItsEnd) {
    const std::vector<uint8_t> whole = BuildSoundfont(kPresets, kInstruments);
    const File original = OpenBytes(whole);
    SoundfontCut cut;
    ASSERT_TRUE(CutSoundfont(original.get(), Wanted({}, {}), cut));
    const std::vector<uint8_t> bytes = ReadWholeCut(cut, original.get());
    // Pieces read a few bytes at a time, from every position, give the same bytes.
    for (uint64_t at = 0; at + 7 <= cut.size; at += 5) {
        uint8_t part[7];
        ASSERT_TRUE(ReadSoundfontCut(cut, original.get(), at, part, sizeof part));
        ASSERT_TRUE(std::equal(part, part + sizeof part, bytes.begin() + static_cast<std::ptrdiff_t>(at)))
            << at;
    }
    uint8_t byte = 0;
    EXPECT_TRUE(ReadSoundfontCut(cut, original.get(), cut.size - 1, &byte, 1));
    EXPECT_FALSE(ReadSoundfontCut(cut, original.get(), cut.size, &byte, 1));
    // 2 + UINT64_MAX wraps to 1 in 64-bit arithmetic. This length must be refused even though that
    // sum looks in range.
    EXPECT_FALSE(ReadSoundfontCut(cut, original.get(), 2, &byte, UINT64_MAX));
    // The RIFF size counts the cut file.
    EXPECT_EQ(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<uint64_t>(bytes[7]) << 24,
              cut.size - 8);
}

// Writes a little-endian 16-bit value `offset` bytes after the first occurrence of `id`.
void Patch16(std::vector<uint8_t>& bytes, const char* id, size_t offset, uint16_t value) {
    // The search matches the four id bytes without a terminator. Offset 0 is the id, 4 is its
    // chunk size and 8 is the first record. A failing ASSERT returns only from Patch16.
    const auto at = std::search(bytes.begin(), bytes.end(), id, id + 4);
    ASSERT_NE(at, bytes.end()) << id;
    at[static_cast<std::ptrdiff_t>(offset)] = static_cast<uint8_t>(value);
    at[static_cast<std::ptrdiff_t>(offset) + 1] = static_cast<uint8_t>(value >> 8);
}

TEST(SoundfontCut, RefusesWhatIsNotAWellFormedSoundfont) {
    using Damage = void (*)(std::vector<uint8_t>&);
    // Offsets follow the SoundFont 2 records: phdr records are 38 bytes with the bag index at 24,
    // pbag and pgen records are 4 bytes, and inst records are 22 bytes with the bag index at 20.
    // So pbag's size of 6 fits no record, and pgen at 8 + 6 is the second generator's amount.
    const std::vector<std::pair<const char*, Damage>> cases = {
        {"not a RIFF file", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"a RIFF size past the file's end", [](std::vector<uint8_t>& b) { b[6] = 0x7F; }},
        {"the file cut off in its preset data", [](std::vector<uint8_t>& b) { b.resize(b.size() - 30); }},
        {"no preset data", [](std::vector<uint8_t>& b) { Patch16(b, "pdta", 0, 'x'); }},
        {"no sample headers", [](std::vector<uint8_t>& b) { Patch16(b, "shdr", 0, 'x'); }},
        {"a table of a size no record fits", [](std::vector<uint8_t>& b) { Patch16(b, "pbag", 4, 6); }},
        {"a preset's bags past the table",
         [](std::vector<uint8_t>& b) { Patch16(b, "phdr", 8 + 38 + 24, 900); }},
        {"a zone's generators past the table",
         [](std::vector<uint8_t>& b) { Patch16(b, "pbag", 8 + 4, 900); }},
        {"an instrument number past the table",
         [](std::vector<uint8_t>& b) { Patch16(b, "pgen", 8 + 6, 70); }},
        {"an instrument's bags past the table",
         [](std::vector<uint8_t>& b) { Patch16(b, "inst", 8 + 20, 900); }},
    };
    for (const auto& [name, damage] : cases) {
        std::vector<uint8_t> bytes = BuildSoundfont(kPresets, kInstruments);
        damage(bytes);
        const File file = OpenBytes(bytes);
        SoundfontCut cut;
        // A refused cut must also leave no pieces behind.
        EXPECT_FALSE(CutSoundfont(file.get(), Wanted({33}, {0}), cut)) << name;
        EXPECT_TRUE(cut.pieces.empty()) << name;
    }
    // A song that may make any channel a drum channel needs the whole soundfont.
    const File file = OpenBytes(BuildSoundfont(kPresets, kInstruments));
    MidiInstruments any;
    any.any = true;
    SoundfontCut cut;
    EXPECT_FALSE(CutSoundfont(file.get(), any, cut));
}

// A format 0 song on the machine's General MIDI soundfont: bass, strings and a variation bank, with drums.
std::vector<uint8_t> BandSong() {
    std::vector<uint8_t> track = {0x00, 0xC0, 33, 0x00, 0xC1, 48, 0x00, 0xB2, 0x00, 8, 0x00, 0xC2, 33};
    const auto event = [&track](std::initializer_list<uint8_t> bytes) { track.insert(track.end(), bytes); };
    for (uint8_t step = 0; step < 8; ++step) {
        const auto note = static_cast<uint8_t>(40 + step);
        const uint8_t drum = step % 2 != 0 ? 38 : 36;
        event({0x00, 0x90, note, 100});                            // bass
        event({0x00, 0x91, static_cast<uint8_t>(note + 24), 80});  // strings
        event({0x00, 0x92, static_cast<uint8_t>(note + 12), 90});  // the variation bank's bass
        event({0x00, 0x99, drum, 110});                            // kick and snare in turn
        event({0x30, 0x80, note, 0});
        event({0x00, 0x89, drum, 0});
    }
    event({0x60, 0xFF, 0x2F, 0x00});
    return MidiFile({track}, false, 0);
}

std::vector<int16_t> PlayThroughTheMixer(const std::vector<uint8_t>& song, MidiInstruments wanted) {
    if (!StartMidiSynth([wanted] { return wanted; })) return {};
    LoadMidiSong(song.data(), song.size());
    PlayLoadedMidi(false, 0);
    WaitForSoundfont();
    // Three seconds of stereo are mixed 1024 frames at a time. The last call gets the remainder,
    // (264600 − 129 · 2048) / 2 = 204 frames.
    std::vector<int16_t> out(2 * 44100 * 3);
    for (size_t at = 0; at < out.size(); at += 2 * 1024) {
        MixAudio(out.data() + at, static_cast<int>(std::min<size_t>(1024, (out.size() - at) / 2)));
    }
    StopMidiSynth();
    return out;
}

TEST(SoundfontCut, TheMixerPlaysASongOnTheCutSoundfontAsOnTheWholeOne) {
    MidiInstruments whole;
    whole.any = true;
    // The reference plays with any set, the wish CutSoundfont refuses. An empty result means no
    // synthesiser started, and the test is skipped.
    const std::vector<int16_t> expected = PlayThroughTheMixer(BandSong(), whole);
    if (expected.empty()) GTEST_SKIP() << "no General MIDI soundfont on this machine";
    EXPECT_GT(Loudness(expected), 100);
    EXPECT_EQ(PlayThroughTheMixer(BandSong(), Wanted({33, 48}, {})), expected);
    // Without the bass the song falls back to the piano, and sounds otherwise: the comparison can tell.
    EXPECT_NE(PlayThroughTheMixer(BandSong(), Wanted({48}, {})), expected);
}

}  // namespace
