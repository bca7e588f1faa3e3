/*
 * Writes 16-bit PCM WAVE files at kSampleRate and prepares float samples for them. NormalizePeak
 * and NormalizeLoudness scale a buffer in place to a dBFS target, and ToPcm16 then rounds it with
 * saturation. The writer builds the whole file in memory, a 44-byte header followed by the
 * samples, before writing it in one call.
 */
#include "tools/soundgen/wav_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

// Appends the low `bytes` bytes of value, least significant first, as RIFF requires.
void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWavFile(const std::string& path, int channels, const std::vector<int16_t>& samples) {
    const auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
    const auto block_align = static_cast<uint32_t>(channels * 2);
    std::string out;
    out += "RIFF";
    // This size counts everything after the field: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header, giving 36 plus the data.
    PutLe(out, 36 + data_bytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, static_cast<uint32_t>(channels), 2);
    PutLe(out, kSampleRate, 4);
    PutLe(out, kSampleRate * block_align, 4);
    PutLe(out, block_align, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, data_bytes, 4);
    for (const int16_t sample : samples) PutLe(out, static_cast<uint16_t>(sample), 2);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
        const double scaled = std::round(static_cast<double>(sample) * 32767.0);
        return static_cast<int16_t>(std::clamp(scaled, -32767.0, 32767.0));
    });
    return pcm;
}

namespace {

double Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

void Scale(std::vector<float>& samples, double scale) {
    for (float& sample : samples) sample = static_cast<float>(sample * scale);
}

}  // namespace

bool NormalizePeak(std::vector<float>& samples, double peak_dbfs) {
    const double peak = Peak(samples);
    if (peak <= 0.0) return false;
    // For example, -10 dBFS is about 0.316, so a buffer peaking at 0.5 is scaled by about 0.632.
    Scale(samples, std::pow(10.0, peak_dbfs / 20.0) / peak);
    return true;
}

bool NormalizeLoudness(std::vector<float>& samples, double rms_dbfs, double peak_ceiling_dbfs) {
    const double peak = Peak(samples);
    if (peak <= 0.0) return false;
    double power = 0.0;
    for (const float sample : samples) power += static_cast<double>(sample) * sample;
    const double rms = std::sqrt(power / static_cast<double>(samples.size()));
    // The smaller gain wins, so the ceiling holds whenever reaching the RMS target would push the
    // peak past it. A non-zero peak guarantees a non-zero RMS.
    Scale(samples,
          std::min(std::pow(10.0, rms_dbfs / 20.0) / rms, std::pow(10.0, peak_ceiling_dbfs / 20.0) / peak));
    return true;
}
