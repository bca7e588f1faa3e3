#pragma once
// Loudness of a clip as a listener meets it: its mean power and its peak, the part of its power above
// 250 Hz (what small speakers still play), and how the level moves over three-second stretches.

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr double kHighBandHz = 250.0;
inline constexpr double kWindowSeconds = 3.0;

struct Levels {
    double rms_dbfs = -120.0;   // both sides together
    double peak_dbfs = -120.0;  // the largest sample of either side
    double high_dbfs = -120.0;  // RMS of what lies above kHighBandHz
    double low_dbfs = -120.0;   // RMS of what lies below it
    // RMS of the quietest and the loudest whole window (windows below -60 dBFS, silence, are left out).
    double quietest_window_dbfs = -120.0;
    double loudest_window_dbfs = -120.0;
};

// 16-bit samples at 44.1 kHz, interleaved when `channels` is 2.
Levels MeasureLevels(const std::vector<int16_t>& samples, int channels);

// RMS in dBFS of frames [from, to) of the clip, both sides together (-120 for silence).
double WindowRmsDbfs(const std::vector<int16_t>& samples, int channels, size_t from, size_t to);
