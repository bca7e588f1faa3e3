/*
 * Turns a parsed score into the bytes of a type-1 Standard MIDI File: a header chunk, a track
 * carrying tempo and meter, then one track per part. Each track is gathered as tick-stamped
 * events, which Track sorts by tick and then by set-up, note-off and note-on order, and writes
 * with variable-length delta times. Every track's end-of-track sits at the score's body length,
 * and only the body's notes are encoded.
 */
#include "tools/soundgen/midi_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct TrackEvent {
    int64_t tick;
    int order;  // at the same tick: set-up first, then note-offs, then note-ons
    std::string bytes;
};

void PutBigEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Seven bits a byte, most significant group first, every byte but the last with its top bit set:
// 200 becomes 0x81 0x48, and 0 a single 0x00.
void PutVariableLength(std::string& out, uint32_t value) {
    std::string reversed(1, static_cast<char>(value & 0x7F));
    while ((value >>= 7) != 0) reversed.push_back(static_cast<char>(0x80 | (value & 0x7F)));
    out.append(reversed.rbegin(), reversed.rend());
}

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int value : values) out.push_back(static_cast<char>(value));
    return out;
}

std::string MetaText(int type, const std::string& text) {
    std::string out = Bytes({0xFF, type});
    PutVariableLength(out, static_cast<uint32_t>(text.size()));
    return out + text;
}

std::string Track(std::vector<TrackEvent> events, int64_t end_tick) {
    // The stable sort keeps events with equal tick and order in the order they were added.
    std::stable_sort(events.begin(), events.end(), [](const TrackEvent& a, const TrackEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string body;
    int64_t tick = 0;
    for (const TrackEvent& event : events) {
        PutVariableLength(body, static_cast<uint32_t>(event.tick - tick));
        body += event.bytes;
        tick = event.tick;
    }
    // End-of-track comes after the last event, at end_tick.
    PutVariableLength(body, static_cast<uint32_t>(end_tick - tick));
    body += Bytes({0xFF, 0x2F, 0x00});
    std::string chunk = "MTrk";
    PutBigEndian(chunk, static_cast<uint32_t>(body.size()), 4);
    return chunk + body;
}

}  // namespace

std::string EncodeMidiFile(const Score& score) {
    std::string file = "MThd";
    PutBigEndian(file, 6, 4);
    PutBigEndian(file, 1, 2);
    PutBigEndian(file, static_cast<uint32_t>(score.parts.size() + 1), 2);
    PutBigEndian(file, kTicksPerQuarter, 2);

    std::string tempo = Bytes({0xFF, 0x51, 0x03});
    // Microseconds per quarter note: 120 beats a minute gives 500000.
    PutBigEndian(tempo, static_cast<uint32_t>(std::lround(60'000'000.0 / score.tempo)), 3);
    // Time signature of beats_per_bar over 2² (quarter notes), 24 MIDI clocks a click, eight 32nds
    // a quarter.
    const std::string meter = Bytes({0xFF, 0x58, 0x04, score.beats_per_bar, 2, 24, 8});
    file += Track({{0, 0, tempo}, {0, 0, meter}}, score.body_ticks);

    for (const ScorePart& part : score.parts) {
        const int channel = part.channel;
        std::vector<TrackEvent> events = {
            {0, 0, MetaText(0x03, part.name)},
            {0, 0, Bytes({0xC0 | channel, part.program})},
            {0, 0, Bytes({0xB0 | channel, 7, part.volume})},
            {0, 0, Bytes({0xB0 | channel, 10, part.pan})},
            {0, 0, Bytes({0xB0 | channel, 91, part.reverb})},
            {0, 0, Bytes({0xB0 | channel, 93, 0})},
        };
        for (const ScoreNote& note : score.body) {
            if (note.channel != channel) continue;
            events.push_back({note.tick, 2, Bytes({0x90 | channel, note.key, note.velocity})});
            events.push_back({note.tick + note.length, 1, Bytes({0x80 | channel, note.key, 0})});
        }
        file += Track(std::move(events), score.body_ticks);
    }
    return file;
}
