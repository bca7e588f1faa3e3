#pragma once
// Independent readers for the generated files, so the tests check the bytes rather than the writer's intent.

#include <cstdint>
#include <string>
#include <vector>

std::string ReadBytes(const std::string& path);

struct WavInfo {
    std::vector<std::string> chunks;
    int format = 0;
    int channels = 0;
    int sample_rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;  // interleaved
};
// False when the RIFF structure is broken.
bool ReadWav(const std::string& bytes, WavInfo& wav);

struct MidiInfo {
    int format = -1;
    int division = 0;
    int beats_per_bar = 4;
    int64_t tempo = 500000;           // microseconds a quarter note (the first tempo event)
    int64_t end_tick = 0;             // the latest end-of-track
    std::vector<int64_t> track_ends;  // each track's end-of-track tick
    int64_t first_note_on = -1;
    int64_t last_note_off = 0;
    int max_velocity = 0;
    int max_volume = 0;
    bool has_sysex = false;
    std::vector<int> channels_with_notes;
    std::vector<int> channels_with_program;
};
// Walks every event of every track; false on any malformed chunk or event.
bool ReadMidi(const std::string& bytes, MidiInfo& midi);
