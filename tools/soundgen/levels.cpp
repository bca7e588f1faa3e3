/*
 * Measures an interleaved 16-bit clip in dBFS: its overall RMS and peak, its power above and below
 * kHighBandHz, and its quietest and loudest fixed-length windows. Samples are scaled by 1/32768.
 * Each channel goes through its own BandSplit, and the high and low powers are summed over all
 * channels. Windows quieter than -60 dBFS are skipped, so silences do not count as the quietest
 * part.
 */
#include "tools/soundgen/levels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "tools/soundgen/wav_file.h"

namespace {

constexpr double kSilentDbfs = -120.0;
constexpr double kWindowFloorDbfs = -60.0;

// Converts a linear level to decibels with a floor of -120: 0.5 gives about -6.02, and 0 or less
// gives -120.
double Dbfs(double level) {
    return level > 0.0 ? std::max(20.0 * std::log10(level), kSilentDbfs) : kSilentDbfs;
}

// Second-order Butterworth section (RBJ form), high- or low-pass at kHighBandHz.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Direct form I, which keeps the last two inputs and outputs, so each Biquad must see a single
    // channel's samples in order.
    double Process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The coefficients are divided by a0 so that Process needs no a0. The high-pass and low-pass share
// a denominator and differ only in the numerator's edge term and the sign of b1.
Biquad Section(bool high, double q) {
    const double w = 2.0 * std::numbers::pi * kHighBandHz / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    const double edge = high ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
    return {edge / a0, (high ? -2.0 : 2.0) * edge / a0, edge / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

// Fourth-order Butterworth split (two sections, Q 0.541 and 1.307): the power of each band in each
// channel, summed over the clip.
struct BandSplit {
    Biquad high[2] = {Section(true, 0.5412), Section(true, 1.3066)};
    Biquad low[2] = {Section(false, 0.5412), Section(false, 1.3066)};
    double high_power = 0.0;
    double low_power = 0.0;
    void Add(double x) {
        const double h = high[1].Process(high[0].Process(x));
        const double l = low[1].Process(low[0].Process(x));
        high_power += h * h;
        low_power += l * l;
    }
};

}  // namespace

double WindowRmsDbfs(const std::vector<int16_t>& samples, int channels, size_t from, size_t to) {
    double power = 0.0;
    // from and to are frame indices, scaled to sample indices across all channels. to is clamped
    // to the clip, and an empty range gives -120.
    const size_t first = from * static_cast<size_t>(channels);
    const size_t last = std::min(to * static_cast<size_t>(channels), samples.size());
    if (last <= first) return kSilentDbfs;
    for (size_t i = first; i < last; ++i) {
        const double s = samples[i] / 32768.0;
        power += s * s;
    }
    return Dbfs(std::sqrt(power / static_cast<double>(last - first)));
}

Levels MeasureLevels(const std::vector<int16_t>& samples, int channels) {
    Levels levels;
    if (samples.empty()) return levels;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    levels.rms_dbfs = WindowRmsDbfs(samples, channels, 0, frames);
    int peak = 0;
    // The largest absolute sample; -32768 counts as 32768, which is full scale, or 0 dBFS.
    for (const int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    levels.peak_dbfs = Dbfs(peak / 32768.0);

    std::vector<BandSplit> bands(static_cast<size_t>(channels));
    // Sample i belongs to channel i % channels, so each BandSplit's filters see one channel in
    // order.
    for (size_t i = 0; i < samples.size(); ++i) bands[i % bands.size()].Add(samples[i] / 32768.0);
    double high = 0.0, low = 0.0;
    for (const BandSplit& band : bands) {
        high += band.high_power;
        low += band.low_power;
    }
    // The band powers are divided by every sample of every channel, which makes them mean powers
    // comparable with rms_dbfs.
    levels.high_dbfs = Dbfs(std::sqrt(high / static_cast<double>(samples.size())));
    levels.low_dbfs = Dbfs(std::sqrt(low / static_cast<double>(samples.size())));

    const auto window = static_cast<size_t>(kWindowSeconds * kSampleRate);
    levels.quietest_window_dbfs = 0.0;
    // Only whole windows are measured; a shorter tail after the last full window is ignored.
    for (size_t from = 0; from + window <= frames; from += window) {
        const double rms = WindowRmsDbfs(samples, channels, from, from + window);
        if (rms < kWindowFloorDbfs) continue;
        levels.quietest_window_dbfs = std::min(levels.quietest_window_dbfs, rms);
        levels.loudest_window_dbfs = std::max(levels.loudest_window_dbfs, rms);
    }
    // A counted window is at least -60 dBFS, so a loudest value still at or below -120 means no
    // window counted. In that case the quietest reads -120 instead of its starting 0.
    if (levels.loudest_window_dbfs <= kSilentDbfs) levels.quietest_window_dbfs = kSilentDbfs;
    return levels;
}
