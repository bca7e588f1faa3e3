#pragma once
// RIFF WAVE writer: 16-bit PCM with only the "fmt " and "data" chunks.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kSampleRate = 44100;

// Samples are interleaved when channels > 1.
bool WriteWavFile(const std::string& path, int channels, const std::vector<int16_t>& samples);

// The peak levels of the mix. The game adds effects and music at full scale, so the levels are set here:
// effects sit a few dB above the music and four of them can sound at once without clipping; the rendered
// tunes match the loudness of the synthesised MIDI music.
constexpr double kEffectPeakDbfs = -13.0;
constexpr double kTunePeakDbfs = -11.0;

// Scales the samples so that the peak sits at `peak_dbfs`; false when they are silent.
bool NormalizePeak(std::vector<float>& samples, double peak_dbfs);

// Rounds to 16 bits with saturation; callers keep their peaks below full scale, so it never clips in
// practice.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);
