// soundgen: builds the game's sound effects and music from the text sources in assets/sound.
//   soundgen effect SOURCE OUT.wav   a synthesised effect (mono)
//   soundgen midi SOURCE OUT.mid     a tune as a Standard MIDI File
//   soundgen render SOURCE OUT.wav   a tune rendered through FluidSynth (stereo)
//   soundgen jingle SOURCE OUT.wav   a short tune played once on the music's instruments, as an effect (mono)

#include <cstdio>
#include <fstream>
#include <string>

#include "tools/common/whole_file.h"
#include "tools/soundgen/effect.h"
#include "tools/soundgen/midi_file.h"
#include "tools/soundgen/render.h"
#include "tools/soundgen/score.h"
#include "tools/soundgen/source_text.h"
#include "tools/soundgen/wav_file.h"

namespace {

// Parses the effect source, synthesises it and writes the result as one-channel 16-bit WAV; a
// parse failure keeps the error ParseEffect gave.
bool BuildEffect(const std::string& text, const std::string& out, std::string& error) {
    Effect effect;
    if (!ParseEffect(text, effect, error)) return false;
    if (!WriteWavFile(out, 1, ToPcm16(SynthesizeEffect(effect)))) {
        error = "cannot write " + out;
        return false;
    }
    return true;
}

// Only a score without an intro can go out as MIDI, because EncodeMidiFile writes the body alone.
bool BuildMidi(const std::string& text, const std::string& out, std::string& error) {
    Score score;
    if (!ParseScore(text, score, error)) return false;
    if (score.intro_ticks > 0) {
        error = "a MIDI file loops as a whole and cannot have an intro";
        return false;
    }
    const std::string bytes = EncodeMidiFile(score);
    // The check after the write catches both a file that did not open and a write that failed,
    // because a failed open leaves the stream in a failed state that the write keeps.
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "cannot write " + out;
        return false;
    }
    return true;
}

// Shared by the render and jingle modes; the parsed score comes back through `score` so a caller
// can check how it plays.
bool Render(const std::string& text, Score& score, std::vector<float>& stereo, int64_t& loop_frame,
            std::string& error) {
    if (!ParseScore(text, score, error)) return false;
    const std::string soundfont = FindSoundfont();
    if (soundfont.empty()) {
        error = "no General MIDI soundfont installed";
        return false;
    }
    return RenderScore(score, soundfont, stereo, loop_frame, error);
}

bool BuildRendering(const std::string& text, const std::string& out, std::string& error) {
    Score score;
    std::vector<float> stereo;
    int64_t loop_frame = 0;
    if (!Render(text, score, stereo, loop_frame, error)) return false;
    if (!WriteWavFile(out, 2, ToPcm16(stereo))) {
        error = "cannot write " + out;
        return false;
    }
    // Length in seconds is frames (interleaved pairs) over the sample rate: 88200 samples are
    // 44100 frames, 1.000 s.
    std::printf("%s: %.3f s, loop point %.3f s (frame %lld)\n", out.c_str(),
                static_cast<double>(stereo.size() / 2) / kSampleRate,
                static_cast<double>(loop_frame) / kSampleRate, static_cast<long long>(loop_frame));
    return true;
}

bool BuildJingle(const std::string& text, const std::string& out, std::string& error) {
    Score score;
    std::vector<float> stereo;
    int64_t loop_frame = 0;
    if (!Render(text, score, stereo, loop_frame, error)) return false;
    // RenderScore sets loop_frame to the intro's length in frames, so a nonzero value means the
    // score has an intro.
    if (score.loops || loop_frame != 0) {
        error = "a jingle is played once, without an intro";
        return false;
    }
    // Folded to mono, less the slight offset some instruments' samples carry (a DC blocker at about 20 Hz).
    constexpr double kDcPole = 0.997;
    std::vector<double> mono(stereo.size() / 2);
    double last_in = 0.0, last_out = 0.0;
    for (size_t i = 0; i < mono.size(); ++i) {
        // Averaging rather than summing the two sides keeps each mono sample within the range of
        // the louder side.
        const double in = 0.5 * (stereo[2 * i] + stereo[2 * i + 1]);
        // One-pole high-pass y = x − x_prev + p·y_prev; with p = 0.997 the corner sits near (1 −
        // p)·44100 / 2π ≈ 21 Hz.
        last_out = in - last_in + kDcPole * last_out;
        last_in = in;
        mono[i] = last_out;
    }
    if (!WriteWavFile(out, 1, ToPcm16(FinishEffect(std::move(mono))))) {
        error = "cannot write " + out;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: soundgen effect|midi|render|jingle SOURCE OUTPUT\n");
        return 2;
    }
    // argv[1] picks the mode, argv[2] is the source read here, and argv[3] is the output path
    // handed to the builder.
    const std::string mode = argv[1];
    std::string text;
    if (!ReadWholeFile(argv[2], text)) {
        std::fprintf(stderr, "soundgen: cannot read %s\n", argv[2]);
        return 1;
    }
    std::string error;
    bool ok = false;
    if (mode == "effect") {
        ok = BuildEffect(text, argv[3], error);
    } else if (mode == "midi") {
        ok = BuildMidi(text, argv[3], error);
    } else if (mode == "render") {
        ok = BuildRendering(text, argv[3], error);
    } else if (mode == "jingle") {
        ok = BuildJingle(text, argv[3], error);
    } else {
        // An unknown mode leaves ok false, so it is reported through the same message as a failed
        // build and exits with 1.
        error = "unknown mode " + mode;
    }
    if (!ok) {
        std::fprintf(stderr, "soundgen: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
