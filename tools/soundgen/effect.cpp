/*
 * Parses a text description of a sound effect into layers and renders them into a mono clip.
 * ParseEffect reads an optional effect length and then `layer` blocks whose settings
 * ParseLayerSetting fills in. It rejects any layer without a positive length, frequency, cutoff or
 * resonance. SynthesizeEffect allocates the mix for the effect's length, and RenderLayer adds each
 * layer into it sample by sample: a pitch from LayerKey plus vibrato drives an oscillator or the
 * noise source, then crackle bursts, the two filters, the gain and LayerEnvelope. FinishEffect
 * fades both ends of the mix and passes the float clip to NormalizePeak.
 */
#include "tools/soundgen/effect.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "tools/soundgen/note_name.h"
#include "tools/soundgen/source_text.h"
#include "tools/soundgen/wav_file.h"

namespace {

// FinishEffect uses these for its linear fade-in and raised-cosine fade-out; kStrikeFadeSeconds is
// the dip LayerEnvelope puts before each new struck note.
constexpr double kFadeInSeconds = 0.001;
constexpr double kFadeOutSeconds = 0.012;
constexpr double kStrikeFadeSeconds = 0.003;

// Small deterministic generator so that the same source always gives the same noise.
struct NoiseSource {
    // Xorshift state, which must not be zero or every draw stays at -1; RenderLayer seeds it with
    // seed times a constant plus 1, so seed 0 gives state 1.
    uint32_t state;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto [-1, 1): state 2^31 gives 0.
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Topology-preserving state-variable filter: stable while its cutoff moves every sample.
struct StateVariableFilter {
    double ic1 = 0.0;
    double ic2 = 0.0;
    // Returns {low, high}.
    std::pair<double, double> Process(double input, double cutoff, double q) {
        // Prewarped gain. The cutoff is held at 0.45 of the sample rate because tan grows without
        // bound as the cutoff nears Nyquist.
        const double g = std::tan(std::numbers::pi * std::min(cutoff, kSampleRate * 0.45) / kSampleRate);
        // k is the damping: q 0.7071 gives a flat response, and a higher q gives a resonant peak
        // at the cutoff.
        const double k = 1.0 / q;
        const double high = (input - (k + g) * ic1 - ic2) / (1.0 + g * (g + k));
        const double band = g * high + ic1;
        const double low = g * band + ic2;
        // The trapezoidal integrator states are updated after the outputs and carry over between
        // calls, so one filter object must serve exactly one signal.
        ic1 = 2.0 * band - ic1;
        ic2 = 2.0 * low - ic2;
        return {low, high};
    }
};

// Smooths the discontinuity of a naive saw or square edge.
double PolyBlep(double phase, double step) {
    // step is the phase advance per sample. In the sample after a wrap, t runs 0..1 and the
    // correction runs -1..0; in the sample before it, (t+1)^2 runs 0..1. Together they soften the
    // jump of the naive edge.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double phase, double step, double duty) {
    switch (wave) {
        case Wave::kSine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Wave::kTriangle:
            // Phase 0 gives -1, phase 0.5 gives +1, and phase 1 is back at -1.
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::kSaw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, step);
        case Wave::kSquare: {
            // The shift moves the falling edge at phase == duty to 0, where PolyBlep corrects it;
            // the rising edge is at phase 0. For duty 0.25 the two levels are 1.5 and -0.5.
            const double shifted = std::fmod(phase + 1.0 - duty, 1.0);
            // Less the wave's mean (2 duty - 1), so that a narrow pulse carries no DC offset.
            return (phase < duty ? 2.0 - 2.0 * duty : -2.0 * duty) + PolyBlep(phase, step) -
                   PolyBlep(shifted, step);
        }
        // Noise is drawn in RenderLayer from the layer's NoiseSource, so this case yields 0.
        case Wave::kNoise:
            break;
    }
    return 0.0;
}

// The layer's pitch in semitones (MIDI key numbers, fractional) at time t within the layer.
double LayerKey(const EffectLayer& layer, double t) {
    if (layer.note_keys.empty()) {
        // Frequencies become key numbers, with 440 Hz as 69 and 880 Hz as 81. A linear sweep of
        // keys over the layer's length is therefore exponential in frequency.
        const double from = 69.0 + 12.0 * std::log2(layer.freq_from / 440.0);
        const double to = 69.0 + 12.0 * std::log2(layer.freq_to / 440.0);
        return from + (to - from) * std::clamp(t / layer.length, 0.0, 1.0);
    }
    const auto last = static_cast<double>(layer.note_keys.size() - 1);
    // Capped just below last + 1, so index stays inside note_keys and the last note holds until
    // the layer ends.
    const double position = std::min(t / layer.step_seconds, last + 0.999);
    const auto index = static_cast<size_t>(position);
    const double target = layer.note_keys[index];
    if (index == 0 || layer.glide <= 0.0) return target;
    // Seconds since this note began; the key slides linearly from the previous note over `glide`
    // seconds. With step 0.1, glide 0.02 and notes 60 64, t 0.11 gives into 0.01 and key 62.
    const double into = (position - static_cast<double>(index)) * layer.step_seconds;
    const double previous = layer.note_keys[index - 1];
    return previous + (target - previous) * std::min(into / layer.glide, 1.0);
}

double LayerEnvelope(const EffectLayer& layer, double t) {
    // struck is the time since the current note began, or since the layer began when strike is
    // off; after the last note it keeps growing. With step 0.1 and three notes, t 0.25 gives 0.05
    // and t 0.35 gives 0.15.
    const double struck =
        layer.strike && !layer.note_keys.empty()
            ? t - layer.step_seconds * std::min(std::floor(t / layer.step_seconds),
                                                static_cast<double>(layer.note_keys.size() - 1))
            : t;
    double level = layer.attack > 0.0 ? std::min(struck / layer.attack, 1.0) : 1.0;
    // A struck note fades out just before the next one, so the restart does not click.
    if (layer.strike && !layer.note_keys.empty() &&
        t < layer.step_seconds * static_cast<double>(layer.note_keys.size() - 1))
        level *= std::min((layer.step_seconds - struck) / kStrikeFadeSeconds, 1.0);
    // Decay starts once the attack has peaked: with decay 0.2, the level is about 37% at 0.2 s
    // after the attack.
    if (layer.decay > 0.0 && struck > layer.attack) level *= std::exp(-(struck - layer.attack) / layer.decay);
    const double left = layer.length - t;
    // Linear ramp to 0 over the last `release` seconds; max stops the level going negative if t
    // passes the length.
    if (layer.release > 0.0 && left < layer.release) level *= std::max(left / layer.release, 0.0);
    // The tremolo factor is 1 at t 0 and dips to 1 - depth at half its period, so depth 0.5 swings
    // the level between 1 and 0.5.
    if (layer.tremolo_depth > 0.0)
        level *= 1.0 - layer.tremolo_depth * 0.5 *
                           (1.0 - std::cos(2.0 * std::numbers::pi * layer.tremolo_rate * t));
    return level;
}

double LowpassCutoff(const EffectLayer& layer, double t) {
    if (layer.wah_rate > 0.0) {
        // swing goes from 0 to 1 and back once every 1 / wah_rate seconds, starting at
        // lowpass_from.
        const double swing = 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * layer.wah_rate * t));
        return layer.lowpass_from * std::pow(layer.lowpass_to / layer.lowpass_from, swing);
    }
    const double share = std::clamp(t / layer.length, 0.0, 1.0);
    // Exponential sweep: from 500 Hz to 2000 Hz, halfway through the layer gives 1000 Hz.
    // RenderLayer calls this only when lowpass_from is positive.
    return layer.lowpass_from * std::pow(layer.lowpass_to / layer.lowpass_from, share);
}

void RenderLayer(const EffectLayer& layer, std::vector<double>& mix) {
    // Each layer starts its own noise from its seed. The noise wave and crackle draw from the same
    // stream, so changing the order of the draws changes every seeded sound.
    NoiseSource noise{layer.seed * 2654435761u + 1u};
    StateVariableFilter lowpass;
    StateVariableFilter highpass;
    double phase = 0.0;
    double burst = 0.0;
    // The layer's start and length in samples; samples past the end of the mix are dropped, so a
    // layer reaching beyond the effect is cut off.
    const auto first = static_cast<size_t>(std::llround(layer.start * kSampleRate));
    const auto count = static_cast<size_t>(std::llround(layer.length * kSampleRate));
    // Per-sample factor that makes a crackle burst fall by a factor of e every 2 ms.
    const double burst_fade = std::exp(-1.0 / (0.002 * kSampleRate));
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double key = LayerKey(layer, t);
        if (layer.vibrato_depth > 0.0)
            key += layer.vibrato_depth * std::sin(2.0 * std::numbers::pi * layer.vibrato_rate * t);
        const double step = KeyFrequency(key) / kSampleRate;
        double sample =
            layer.wave == Wave::kNoise ? noise.Next() : Oscillator(layer.wave, phase, step, layer.duty);
        // Phase accumulates across pitch changes, so glides and vibrato stay continuous instead of
        // restarting the wave.
        phase = std::fmod(phase + step, 1.0);
        if (layer.crackle > 0.0) {
            // Each sample starts a burst with probability crackle / sample rate, which gives about
            // `crackle` bursts a second at levels 0.3 to 1. burst starts at 0, so the layer is
            // silent until the first burst.
            if ((noise.Next() + 1.0) * 0.5 < layer.crackle / kSampleRate)
                burst = 0.3 + 0.7 * (noise.Next() + 1.0) * 0.5;
            burst *= burst_fade;
            sample *= burst;
        }
        if (layer.lowpass_from > 0.0)
            sample = lowpass.Process(sample, LowpassCutoff(layer, t), layer.resonance).first;
        // The fixed Q of 0.7071 keeps the high-pass non-resonant; `resonance` affects only the
        // low-pass.
        if (layer.highpass > 0.0) sample = highpass.Process(sample, layer.highpass, 0.7071).second;
        mix[first + i] += sample * layer.gain * LayerEnvelope(layer, t);
    }
}

bool ParseWave(const std::string& word, Wave& wave) {
    // Wave names must match exactly, in lower case.
    static const std::map<std::string, Wave> kWaves = {{"sine", Wave::kSine},
                                                       {"triangle", Wave::kTriangle},
                                                       {"square", Wave::kSquare},
                                                       {"saw", Wave::kSaw},
                                                       {"noise", Wave::kNoise}};
    const auto found = kWaves.find(word);
    if (found == kWaves.end()) return false;
    wave = found->second;
    return true;
}

// Reads "key value [value]" settings of a layer; false with an error for an unknown key or a bad value.
bool ParseLayerSetting(const SourceLine& line, EffectLayer& layer, std::string& error) {
    // Keys are tried in order: wave, strike, notes, the numeric table, then seed. `strike` with a
    // value falls through to the table and fails as an unknown setting.
    const std::string& key = line.words[0];
    const auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(line.number) + ": " + why;
        return false;
    };
    if (key == "wave")
        return line.words.size() == 2 && ParseWave(line.words[1], layer.wave) ? true : fail("bad wave");
    if (key == "strike" && line.words.size() == 1) {
        layer.strike = true;
        return true;
    }
    // A later notes line replaces the earlier list instead of extending it.
    if (key == "notes") {
        if (line.words.size() < 3 || !ParseNumber(line.words[1], layer.step_seconds) ||
            layer.step_seconds <= 0.0)
            return fail("notes needs a step length and note names");
        layer.note_keys.clear();
        for (size_t i = 2; i < line.words.size(); ++i) {
            int note = 0;
            if (!ParseNoteName(line.words[i], note)) return fail("bad note name " + line.words[i]);
            layer.note_keys.push_back(note);
        }
        return true;
    }
    // Each entry names one field, or two when the setting has a start and an end value. A null
    // second pointer makes the setting take exactly one value.
    static const std::map<std::string, std::pair<double EffectLayer::*, double EffectLayer::*>> kSettings = {
        {"start", {&EffectLayer::start, nullptr}},
        {"length", {&EffectLayer::length, nullptr}},
        {"gain", {&EffectLayer::gain, nullptr}},
        {"freq", {&EffectLayer::freq_from, &EffectLayer::freq_to}},
        {"glide", {&EffectLayer::glide, nullptr}},
        {"vibrato", {&EffectLayer::vibrato_rate, &EffectLayer::vibrato_depth}},
        {"tremolo", {&EffectLayer::tremolo_rate, &EffectLayer::tremolo_depth}},
        {"attack", {&EffectLayer::attack, nullptr}},
        {"decay", {&EffectLayer::decay, nullptr}},
        {"release", {&EffectLayer::release, nullptr}},
        {"lowpass", {&EffectLayer::lowpass_from, &EffectLayer::lowpass_to}},
        {"wah", {&EffectLayer::wah_rate, nullptr}},
        {"highpass", {&EffectLayer::highpass, nullptr}},
        {"resonance", {&EffectLayer::resonance, nullptr}},
        {"crackle", {&EffectLayer::crackle, nullptr}},
        {"duty", {&EffectLayer::duty, nullptr}},
    };
    const auto found = kSettings.find(key);
    if (found == kSettings.end()) {
        int seed = 0;
        // seed is an integer of 0 or more; it sits outside the table because the table holds only
        // double fields.
        if (key == "seed" && line.words.size() == 2 && ParseInteger(line.words[1], seed) && seed >= 0) {
            layer.seed = static_cast<uint32_t>(seed);
            return true;
        }
        return fail("unknown setting " + key);
    }
    const auto [first, second] = found->second;
    const size_t values = line.words.size() - 1;
    // A paired setting takes one or two values: `freq 220 880` sets freq_from to 220 and freq_to
    // to 880.
    if (values < 1 || values > (second ? 2u : 1u)) return fail("wrong number of values for " + key);
    // Negative values are refused. Zero passes here, and ParseEffect later demands a positive
    // length, frequency and resonance.
    if (!ParseNumber(line.words[1], layer.*first) || layer.*first < 0.0) return fail("bad value for " + key);
    if (second) {
        // A single value means "steady": the end equals the start.
        layer.*second = layer.*first;
        if (values == 2 && (!ParseNumber(line.words[2], layer.*second) || layer.*second < 0.0))
            return fail("bad value for " + key);
    }
    return true;
}

}  // namespace

bool ParseEffect(const std::string& text, Effect& effect, std::string& error) {
    // Resets the effect so nothing from an earlier parse carries over.
    effect = Effect{};
    for (const SourceLine& line : SplitSourceLines(text)) {
        // A length line before the first layer sets the effect's length; after a layer has
        // started, it goes to that layer's settings instead.
        if (line.words[0] == "length" && effect.layers.empty()) {
            if (line.words.size() != 2 || !ParseNumber(line.words[1], effect.length) ||
                effect.length <= 0.0) {
                error = "line " + std::to_string(line.number) + ": bad effect length";
                return false;
            }
        } else if (line.words[0] == "layer") {
            effect.layers.emplace_back();
        } else if (effect.layers.empty()) {
            error = "line " + std::to_string(line.number) + ": a setting before the first layer";
            return false;
        } else if (!ParseLayerSetting(line, effect.layers.back(), error)) {
            return false;
        }
    }
    if (effect.length <= 0.0 || effect.layers.empty()) {
        error = "an effect needs a length and at least one layer";
        return false;
    }
    for (const EffectLayer& layer : effect.layers) {
        // An active low-pass needs a positive end cutoff for LowpassCutoff's exponential sweep.
        // freq is checked even for layers that play notes.
        const bool bad_filter = layer.lowpass_from > 0.0 && layer.lowpass_to <= 0.0;
        if (layer.length <= 0.0 || layer.freq_from <= 0.0 || layer.freq_to <= 0.0 || bad_filter ||
            layer.resonance <= 0.0) {
            error = "a layer needs a positive length, frequency, cutoff and resonance";
            return false;
        }
    }
    return true;
}

std::vector<float> SynthesizeEffect(const Effect& effect) {
    // The mix spans the effect's length rounded to whole samples; layers are summed in double
    // before FinishEffect converts the mix to float.
    std::vector<double> mix(static_cast<size_t>(std::llround(effect.length * kSampleRate)), 0.0);
    for (const EffectLayer& layer : effect.layers) RenderLayer(layer, mix);
    return FinishEffect(std::move(mix));
}

std::vector<float> FinishEffect(std::vector<double> mix) {
    // Both fade lengths are truncated to whole samples, and the fades overlap on a clip shorter
    // than the two together.
    const size_t fade_in = static_cast<size_t>(kFadeInSeconds * kSampleRate);
    const size_t fade_out = static_cast<size_t>(kFadeOutSeconds * kSampleRate);
    for (size_t i = 0; i < mix.size(); ++i) {
        // Linear ramp: sample 0 is silenced, and full level is reached at sample fade_in.
        if (i < fade_in) mix[i] *= static_cast<double>(i) / static_cast<double>(fade_in);
        const size_t left = mix.size() - 1 - i;
        // Raised cosine on the tail: the last sample (left 0) becomes 0, and the gain rises
        // smoothly toward 1 at fade_out samples from the end.
        if (left < fade_out)
            mix[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(left) / fade_out);
    }
    std::vector<float> clip(mix.begin(), mix.end());
    NormalizePeak(clip, kEffectPeakDbfs);
    return clip;
}
