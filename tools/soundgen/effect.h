#pragma once
// Sound effects described as layers of oscillators or noise, each with its envelope, pitch movement and
// filters, mixed and levelled into one mono clip.

#include <cstdint>
#include <string>
#include <vector>

enum class Wave { kSine, kTriangle, kSquare, kSaw, kNoise };

struct EffectLayer {
    Wave wave = Wave::kSine;
    double start = 0.0;   // seconds from the start of the effect
    double length = 0.1;  // seconds
    double gain = 1.0;
    // Pitch: a sweep from freq_from to freq_to (exponential), or a sequence of notes step_seconds apart.
    double freq_from = 440.0;
    double freq_to = 440.0;
    std::vector<int> note_keys;
    double step_seconds = 0.0;
    double glide = 0.0;   // seconds to slide into each new note
    bool strike = false;  // each note restarts the attack and decay, like a struck bell
    double vibrato_rate = 0.0;
    double vibrato_depth = 0.0;  // semitones
    double tremolo_rate = 0.0;
    double tremolo_depth = 0.0;  // 0–1
    // Envelope: linear attack, exponential decay (0 = none), linear release at the layer's end.
    double attack = 0.002;
    double decay = 0.0;
    double release = 0.01;
    // Filters (0 = off). The low-pass cutoff sweeps from lowpass_from to lowpass_to, or swings between them
    // wah_rate times a second.
    double lowpass_from = 0.0;
    double lowpass_to = 0.0;
    double wah_rate = 0.0;
    double highpass = 0.0;
    double resonance = 0.7;
    double crackle = 0.0;  // noise bursts a second instead of steady sound
    double duty = 0.5;     // square wave
    uint32_t seed = 1;
};

struct Effect {
    double length = 0.0;
    std::vector<EffectLayer> layers;
};

bool ParseEffect(const std::string& text, Effect& effect, std::string& error);

// The finished clip: mixed, peak at kEffectPeakDbfs, with a short fade at both ends so it starts and stops
// without a click.
std::vector<float> SynthesizeEffect(const Effect& effect);

// A mono mix made into an effect clip as above: faded at both ends and levelled.
std::vector<float> FinishEffect(std::vector<double> mix);
