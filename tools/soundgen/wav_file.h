#pragma once
// RIFF WAVE writer: 16-bit PCM with only the "fmt " and "data" chunks.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kSampleRate = 44100;

// Samples are interleaved when channels > 1.
bool WriteWavFile(const std::string& path, int channels, const std::vector<int16_t>& samples);

// The levels of the mix. The game adds effects and music at full scale, so the levels are set here. The
// music sits at about -20 dBFS RMS with its peaks at most -4 dBFS (the rendered tunes here, the MIDI pieces
// through the game's synthesiser); an effect peaks at -10 dBFS, so that it is heard over the music and the
// two together stay below full scale.
constexpr double kEffectPeakDbfs = -10.0;
constexpr double kTuneRmsDbfs = -20.0;
constexpr double kTunePeakCeilingDbfs = -4.0;

// Scales the samples so that the peak sits at `peak_dbfs`; false when they are silent.
bool NormalizePeak(std::vector<float>& samples, double peak_dbfs);
// Scales the samples to an RMS of `rms_dbfs`, or less where their peak would pass `peak_ceiling_dbfs`;
// false when they are silent.
bool NormalizeLoudness(std::vector<float>& samples, double rms_dbfs, double peak_ceiling_dbfs);

// Rounds to 16 bits with saturation; callers keep their peaks below full scale, so it never clips in
// practice.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);
