#pragma once
// Standard MIDI Files written from their track bodies, and the loudness of what the mixer plays: for the
// sound tests, the soundfont tests and the fuzzing seeds.

#include <cmath>
#include <cstdint>
#include <vector>

namespace song_builder {

// A Standard MIDI File: its header (`format`, `division` ticks a quarter note) and the given track bodies,
// each closed by its own end-of-track event unless `closed` is false.
inline std::vector<uint8_t> MidiFile(const std::vector<std::vector<uint8_t>>& tracks, bool closed = true,
                                     uint8_t format = 1, uint16_t division = 96) {
    std::vector<uint8_t> file = {'M',
                                 'T',
                                 'h',
                                 'd',
                                 0,
                                 0,
                                 0,
                                 6,
                                 0,
                                 format,
                                 0,
                                 static_cast<uint8_t>(tracks.size()),
                                 static_cast<uint8_t>(division >> 8),
                                 static_cast<uint8_t>(division)};
    for (std::vector<uint8_t> body : tracks) {
        if (closed) body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        const auto size = static_cast<uint32_t>(body.size());
        file.insert(file.end(),
                    {'M', 'T', 'r', 'k', static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
                     static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)});
        file.insert(file.end(), body.begin(), body.end());
    }
    return file;
}

// The mean magnitude of the samples.
inline double Loudness(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t s : samples) sum += std::abs(static_cast<double>(s));
    return sum / static_cast<double>(samples.size());
}

}  // namespace song_builder
