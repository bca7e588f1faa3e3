#pragma once
// RIFF WAVE writer: 16-bit PCM with only the "fmt " and "data" chunks.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kSampleRate = 44100;

// Samples are interleaved when channels > 1.
bool WriteWavFile(const std::string& path, int channels, const std::vector<int16_t>& samples);

// Scales the samples so that the peak sits at -3 dBFS, the level every effect and tune shares; false when
// they are silent.
bool NormalizePeak(std::vector<float>& samples);

// Rounds to 16 bits with saturation; callers keep their peaks below full scale, so it never clips in
// practice.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);
