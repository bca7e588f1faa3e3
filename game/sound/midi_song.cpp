#include "game/sound/midi_song.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <map>

namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note
constexpr uint8_t kMetaEvent = 0xFF;
constexpr uint8_t kEndOfTrack = 0x2F;
constexpr uint8_t kSetTempo = 0x51;
constexpr uint8_t kProgramChange = 0xC0;
constexpr uint8_t kDrumChannel = 9;  // channel 10, counted from 1

// Meta events the synthesiser refuses a file for when their length is not this one.
int FixedMetaLength(uint8_t type) {
    switch (type) {
        case kEndOfTrack:
            return 0;
        case kSetTempo:
            return 3;
        case 0x54:
            return 5;  // time code offset
        case 0x58:
            return 4;  // time signature
        case 0x59:
            return 2;  // key signature
        default:
            return -1;
    }
}

struct Reader {
    const uint8_t* at;
    const uint8_t* end;

    bool Has(size_t count) const { return static_cast<size_t>(end - at) >= count; }
    bool Byte(uint8_t& value) {
        if (!Has(1)) return false;
        value = *at++;
        return true;
    }
    uint32_t Big(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) value = value << 8 | *at++;
        return value;
    }
    // A variable-length quantity: at most four bytes of seven bits.
    bool Variable(uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t byte = 0;
            if (!Byte(byte)) return false;
            value = value << 7 | (byte & 0x7F);
            if ((byte & 0x80) == 0) return true;
        }
        return false;
    }
    bool Skip(size_t count) {
        if (!Has(count)) return false;
        at += count;
        return true;
    }
};

// Data bytes that follow a channel status byte.
int ChannelDataBytes(uint8_t status) {
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

struct TrackResult {
    uint64_t end_tick = 0;
    int64_t channel_events = 0;
    MidiInstruments instruments;
};

// Reads the events of one track body, which must end with its end-of-track event; tempo changes go into
// `tempos` by tick.
bool ReadTrack(Reader track, TrackResult& result, std::map<uint64_t, uint32_t>& tempos) {
    uint64_t tick = 0;
    uint8_t running = 0;
    for (;;) {
        uint32_t delta = 0;
        uint8_t status = 0;
        if (!track.Variable(delta) || !track.Byte(status)) return false;
        tick += delta;
        if (status < 0x80) {  // running status: this byte is the first data byte
            if (running == 0) return false;
            --track.at;
            status = running;
        }
        if (status < 0xF0) {
            running = status;
            if (!track.Has(static_cast<size_t>(ChannelDataBytes(status)))) return false;
            if ((status & 0xF0) == kProgramChange) {
                std::bitset<128>& chosen =
                    (status & 0x0F) == kDrumChannel ? result.instruments.drums : result.instruments.melodic;
                chosen.set(*track.at & 0x7F);
            }
            track.at += ChannelDataBytes(status);
            ++result.channel_events;
        } else if (status == 0xF0 || status == 0xF7) {
            running = 0;  // system exclusive and meta events end a running status
            result.instruments.any = true;  // it may set up other drum channels
            uint32_t length = 0;
            if (!track.Variable(length) || !track.Skip(length)) return false;
        } else if (status == kMetaEvent) {
            running = 0;
            uint8_t type = 0;
            uint32_t length = 0;
            if (!track.Byte(type) || !track.Variable(length) || !track.Has(length)) return false;
            const int fixed = FixedMetaLength(type);
            if (fixed >= 0 && length != static_cast<uint32_t>(fixed)) return false;
            if (type == kSetTempo) {
                const uint32_t tempo = Reader{track.at, track.end}.Big(3);
                if (tempo == 0) return false;
                tempos[tick] = tempo;
            }
            track.at += length;
            if (type == kEndOfTrack) break;
        } else {
            return false;  // system common and real-time messages do not belong in a file
        }
    }
    result.end_tick = tick;
    return !track.Has(1);  // nothing may follow the end of the track
}

}  // namespace

MidiSongCheck CheckMidiSong(const uint8_t* data, size_t size) {
    MidiSongCheck check;
    Reader file{data, data + size};
    if (!file.Has(14) || std::memcmp(file.at, "MThd", 4) != 0) return check;
    file.at += 4;
    const uint32_t header_size = file.Big(4);
    const uint32_t format = file.Big(2);
    const uint32_t tracks = file.Big(2);
    const uint32_t division = file.Big(2);
    // The synthesiser reads headers of six bytes, formats 0 to 2, fewer than 256 tracks and musical time
    // (ticks a quarter note) only.
    if (header_size != 6 || format > 2 || tracks == 0 || tracks > 255 || division == 0 ||
        division >= 0x8000) {
        return check;
    }

    uint64_t end_tick = 0;
    std::map<uint64_t, uint32_t> tempos;
    for (uint32_t read = 0; read < tracks;) {
        if (!file.Has(8)) return check;
        const bool is_track = std::memcmp(file.at, "MTrk", 4) == 0;
        if (std::any_of(file.at, file.at + 4, [](uint8_t c) { return c >= 0x80; })) return check;
        file.at += 4;
        const uint32_t length = file.Big(4);
        if (!file.Has(length)) return check;
        if (is_track) {
            TrackResult track;
            if (!ReadTrack(Reader{file.at, file.at + length}, track, tempos)) return check;
            end_tick = std::max(end_tick, track.end_tick);
            check.channel_events += track.channel_events;
            check.instruments |= track.instruments;
            ++read;
        }
        file.at += length;  // chunks of other kinds (named in ASCII) are skipped
    }
    check.whole = true;

    // Each stretch between tempo changes at its own tempo.
    double microseconds = 0;
    uint64_t from = 0;
    uint32_t tempo = kDefaultTempo;
    for (const auto& [tick, next_tempo] : tempos) {
        if (tick >= end_tick) break;
        microseconds += static_cast<double>(tick - from) * tempo / division;
        from = tick;
        tempo = next_tempo;
    }
    microseconds += static_cast<double>(end_tick - from) * tempo / division;
    check.seconds = microseconds / 1e6;
    return check;
}

bool IsPlayableMidiSong(const MidiSongCheck& check) {
    return check.whole && check.channel_events > 0 && check.seconds > 0;
}
