/*
 * Parses WAV and Standard MIDI bytes on their own terms and gathers the facts the tests check into
 * WavInfo and MidiInfo. ReadBytes loads a file whole; ReadWav walks the RIFF chunks; ReadMidi
 * checks the header chunk and hands each MTrk chunk to ReadTrack, which decodes delta times
 * through ReadVariable and merges every track into the one MidiInfo. Le and Be read integers at an
 * offset without bounds checks, so each caller checks the length first. Both readers succeed only
 * when the chunks cover the bytes exactly to the end.
 */
#include "tests/tools/soundgen/sound_file_reader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Little-endian: the byte at at+n-1 is the most significant, so bytes 0x10 0x27 with n = 2 give
// 0x2710, which is 10000.
uint32_t Le(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Big-endian: the first byte is the most significant, so bytes 0x00 0x06 with n = 2 give 6.
uint32_t Be(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

void AddUnique(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// A MIDI variable-length number holds seven bits in each byte, and a set high bit means another
// byte follows; 0x81 0x00 gives 128. It returns false if the bytes run past end or if a fifth byte
// would be needed.
bool ReadVariable(const std::string& b, size_t& at, size_t end, uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= end) return false;
        const auto byte = static_cast<uint8_t>(b[at++]);
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0) return true;
    }
    return false;
}

// Ticks start at zero for each track and add up the deltas. Maxima and channel lists merge across
// tracks, and track_ends gains one entry per track that closes properly.
bool ReadTrack(const std::string& b, size_t at, size_t end, MidiInfo& midi) {
    int64_t tick = 0;
    int status = 0;
    bool ended = false;
    while (at < end && !ended) {
        uint32_t delta = 0;
        // An event needs at least one byte after its delta time.
        if (!ReadVariable(b, at, end, delta) || at >= end) return false;
        tick += delta;
        // A byte with the high bit set starts a new status. Otherwise it is already the first data
        // byte, and the previous status is reused without advancing at.
        if (static_cast<uint8_t>(b[at]) & 0x80) status = static_cast<uint8_t>(b[at++]);
        // With no status to reuse, at the start of a track or right after a meta or sysex event,
        // the track is rejected.
        if (status == 0) return false;
        if (status == 0xFF) {
            if (at + 1 > end) return false;
            const int type = static_cast<uint8_t>(b[at++]);
            uint32_t length = 0;
            if (!ReadVariable(b, at, end, length) || at + length > end) return false;
            // The end-of-track meta stops the loop, and its tick is recorded for this track and
            // folded into end_tick as the latest.
            if (type == 0x2F) {
                ended = true;
                midi.track_ends.push_back(tick);
                midi.end_tick = std::max(midi.end_tick, tick);
            }
            // A three-byte 0x51 meta is stored as a big-endian count of microseconds per quarter
            // note.
            if (type == 0x51 && length == 3) midi.tempo = Be(b, at, 3);
            // The first data byte of a four-byte 0x58 meta becomes beats_per_bar.
            if (type == 0x58 && length == 4) midi.beats_per_bar = static_cast<uint8_t>(b[at]);
            at += length;
            // Clearing the status means a meta event cannot be followed by running-status data.
            status = 0;
        } else if (status == 0xF0 || status == 0xF7) {
            // Sysex payloads are only flagged and skipped over by their variable length.
            midi.has_sysex = true;
            uint32_t length = 0;
            if (!ReadVariable(b, at, end, length) || at + length > end) return false;
            at += length;
            status = 0;
        } else {
            const int kind = status & 0xF0;
            const int channel = status & 0x0F;
            // 0xC0 and 0xD0 messages carry one data byte; every other channel message carries two.
            const size_t data = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (at + data > end) return false;
            const int first = static_cast<uint8_t>(b[at]);
            const int second = data == 2 ? static_cast<uint8_t>(b[at + 1]) : 0;
            at += data;
            // A note-on with velocity zero is treated as a note-off and falls through to the next
            // branch.
            if (kind == 0x90 && second > 0) {
                if (midi.first_note_on < 0 || tick < midi.first_note_on) midi.first_note_on = tick;
                midi.max_velocity = std::max(midi.max_velocity, second);
                AddUnique(midi.channels_with_notes, channel);
            } else if (kind == 0x80 || kind == 0x90) {
                midi.last_note_off = std::max(midi.last_note_off, tick);
            } else if (kind == 0xC0) {
                AddUnique(midi.channels_with_program, channel);
            } else if (kind == 0xB0 && first == 7) {
                midi.max_volume = std::max(midi.max_volume, second);
            }
        }
    }
    // A track that has no end-of-track event, or has bytes left after it, fails.
    return ended && at == end;
}

}  // namespace

// A file that cannot be opened yields an empty string, which the size checks in ReadWav and
// ReadMidi then reject.
std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

bool ReadWav(const std::string& b, WavInfo& wav) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    // The RIFF size counts everything after its first 8 bytes, so a 1000-byte file must declare
    // 992.
    if (Le(b, 4, 4) + 8 != b.size()) return false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = Le(b, at + 4, 4);
        // A chunk that claims more bytes than remain fails the whole file.
        if (at + 8 + size > b.size()) return false;
        wav.chunks.push_back(id);
        // From the chunk start, offsets 8, 10, 12 and 22 hold the format tag, channel count,
        // sample rate and bits per sample.
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(Le(b, at + 8, 2));
            wav.channels = static_cast<int>(Le(b, at + 10, 2));
            wav.sample_rate = static_cast<int>(Le(b, at + 12, 4));
            wav.bits = static_cast<int>(Le(b, at + 22, 2));
        } else if (id == "data") {
            // Samples are read as 16-bit little-endian values, size / 2 of them, interleaved as
            // stored; a 4-byte chunk gives 2 samples.
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(Le(b, at + 8 + 2 * i, 2));
        }
        // Odd-sized chunks carry one pad byte, so a chunk of size 3 moves at forward by 12.
        at += 8 + size + (size & 1);
    }
    return at == b.size();
}

bool ReadMidi(const std::string& b, MidiInfo& midi) {
    // The header chunk must be 14 bytes long with a length field of exactly 6.
    if (b.size() < 14 || b.compare(0, 4, "MThd") != 0 || Be(b, 4, 4) != 6) return false;
    midi.format = static_cast<int>(Be(b, 8, 2));
    const uint32_t tracks = Be(b, 10, 2);
    midi.division = static_cast<int>(Be(b, 12, 2));
    size_t at = 14;
    for (uint32_t t = 0; t < tracks; ++t) {
        if (at + 8 > b.size() || b.compare(at, 4, "MTrk") != 0) return false;
        // The track's end comes from its own length field; ReadTrack must finish exactly there.
        const size_t end = at + 8 + Be(b, at + 4, 4);
        if (end > b.size() || !ReadTrack(b, at + 8, end, midi)) return false;
        at = end;
    }
    // Trailing bytes fail the file, and so does any track without an end-of-track event, because
    // track_ends must have one entry per track.
    return at == b.size() && midi.track_ends.size() == tracks;
}
