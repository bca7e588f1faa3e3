/*
 * Turns a score into stereo samples through FluidSynth. RenderScore configures a synth from fixed
 * settings, loads the soundfont, sets each part's instrument and controllers, and converts every
 * note into a frame-stamped note-on and note-off. It then renders in stretches that stop at each
 * event's frame, so each event takes effect exactly there. From the rendered buffer it keeps the
 * intro plus the second pass of a looping body, or the body plus a faded tail, and normalises the
 * loudness.
 */
#include "tools/soundgen/render.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "tools/soundgen/wav_file.h"

namespace {

struct SynthEvent {
    int64_t frame;
    int order;  // note-offs before note-ons at the same frame
    int channel;
    int key;
    int velocity;
};

// One deleter type with an overload for each FluidSynth object, so both unique_ptrs share it.
struct FluidDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};

// Fixed settings for repeatable output: no chorus, a fixed reverb, one thread, and float output that we round
// ourselves, so no dither noise enters the result.
std::unique_ptr<fluid_settings_t, FluidDeleter> MakeSettings() {
    std::unique_ptr<fluid_settings_t, FluidDeleter> settings(new_fluid_settings());
    if (!settings) return settings;
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
    fluid_settings_setint(settings.get(), "synth.polyphony", 256);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.45);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.4);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.8);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.5);
    return settings;
}

// Frame numbers are counted from start_frame, a multiple of the synthesiser's block, so that every pass of
// a loop meets the same block grid and sounds the same to the sample.
void AddNotes(const std::vector<ScoreNote>& notes, int64_t start_frame, double frames_per_tick,
              std::vector<SynthEvent>& events) {
    const auto frame = [&](int64_t tick) {
        return start_frame + std::llround(static_cast<double>(tick) * frames_per_tick);
    };
    for (const ScoreNote& note : notes) {
        // Note-ons carry order 1 and note-offs order 0, so after sorting, a note ending where the
        // same key starts again is released first.
        events.push_back({frame(note.tick), 1, note.channel, note.key, note.velocity});
        events.push_back({frame(note.tick + note.length), 0, note.channel, note.key, 0});
    }
}

}  // namespace

std::string FindSoundfont() {
    for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"}) {
        std::error_code ignored;
        // The error_code overload turns a failed check into false instead of an exception, and the
        // first existing path wins.
        if (std::filesystem::is_regular_file(path, ignored)) return path;
    }
    return {};
}

bool RenderScore(const Score& score, const std::string& soundfont, std::vector<float>& stereo,
                 int64_t& loop_frame, std::string& error) {
    // Declared before the synth, so the settings are destroyed after it.
    const auto settings = MakeSettings();
    std::unique_ptr<fluid_synth_t, FluidDeleter> synth(settings ? new_fluid_synth(settings.get()) : nullptr);
    if (!synth || fluid_synth_sfload(synth.get(), soundfont.c_str(), 1) == FLUID_FAILED) {
        error = "cannot start FluidSynth with " + soundfont;
        return false;
    }
    for (const ScorePart& part : score.parts) {
        fluid_synth_program_change(synth.get(), part.channel, part.program);
        fluid_synth_cc(synth.get(), part.channel, 7, part.volume);
        fluid_synth_cc(synth.get(), part.channel, 10, part.pan);
        fluid_synth_cc(synth.get(), part.channel, 91, part.reverb);
        fluid_synth_cc(synth.get(), part.channel, 93, 0);
    }

    // FluidSynth starts notes on its 64-frame block boundaries. A silent pre-roll puts the loop start on a
    // boundary, and a loop's length is rounded to whole blocks (a tempo change far below hearing).
    constexpr int64_t kBlock = 64;
    // With intro_seconds given, the intro's length in seconds fixes the frames per tick for intro
    // and body alike; otherwise the rate follows the tempo, at 120 bpm 22050 frames a quarter
    // divided by kTicksPerQuarter.
    const double frames_per_tick =
        score.intro_seconds > 0.0 && score.intro_ticks > 0
            ? std::round(score.intro_seconds * kSampleRate) / static_cast<double>(score.intro_ticks)
            : kSampleRate * 60.0 / (score.tempo * kTicksPerQuarter);
    const int64_t intro_frames = std::llround(static_cast<double>(score.intro_ticks) * frames_per_tick);
    const double body_exact = static_cast<double>(score.body_ticks) * frames_per_tick;
    // For example, a body_exact of 352800.4 over 64 is 5512.51 blocks, which rounds to 5513 blocks
    // or 352832 frames.
    const int64_t body_frames =
        score.loops ? std::llround(body_exact / kBlock) * kBlock : std::llround(body_exact);
    // Body notes are spaced by this rescaled rate so the body's last tick falls exactly on
    // body_frames.
    const double body_frames_per_tick =
        static_cast<double>(body_frames) / static_cast<double>(score.body_ticks);
    // Pads the intro so it ends on a block boundary: 1000 intro frames give 24 frames of pre-roll
    // and a loop start at 1024; no intro gives none.
    const int64_t preroll = (kBlock - intro_frames % kBlock) % kBlock;
    const int64_t loop_start = preroll + intro_frames;

    std::vector<SynthEvent> events;
    AddNotes(score.intro, preroll, frames_per_tick, events);
    AddNotes(score.body, loop_start, body_frames_per_tick, events);
    int64_t total = loop_start + body_frames;
    if (score.loops) {
        // The copy starts at loop_start + body_frames, which makes total the loop start plus two
        // body lengths.
        AddNotes(score.body, loop_start + body_frames, body_frames_per_tick, events);
        total += body_frames;
    } else {
        total += std::llround(score.tail_seconds * kSampleRate);
    }
    std::stable_sort(events.begin(), events.end(), [](const SynthEvent& a, const SynthEvent& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });

    std::vector<float> left(static_cast<size_t>(total)), right(static_cast<size_t>(total));
    int64_t done = 0;
    // Renders from `done` up to `until` in slices of at most 4096 frames; an `until` at or behind
    // `done` renders nothing, so events sharing a frame follow each other with no audio between
    // them.
    const auto render_until = [&](int64_t until) {
        while (done < until) {
            const int count = static_cast<int>(std::min<int64_t>(until - done, 4096));
            fluid_synth_write_float(synth.get(), count, left.data() + done, 0, 1, right.data() + done, 0, 1);
            done += count;
        }
    };
    for (const SynthEvent& event : events) {
        // Clamping to total means an event stamped past the end still reaches the synth but adds
        // no samples.
        render_until(std::min(event.frame, total));
        if (event.order == 0)
            fluid_synth_noteoff(synth.get(), event.channel, event.key);
        else
            fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
    }
    render_until(total);

    // Keep the intro and the second pass of the body.
    loop_frame = intro_frames;
    stereo.clear();
    const auto keep = [&](int64_t from, int64_t to) {
        for (int64_t i = from; i < to; ++i) {
            stereo.push_back(left[static_cast<size_t>(i)]);
            stereo.push_back(right[static_cast<size_t>(i)]);
        }
    };
    keep(preroll, loop_start);
    keep(score.loops ? loop_start + body_frames : loop_start, total);
    if (!score.loops) {
        // The gain falls linearly from nearly 1 to 0 on the last frame; a 1.5 s tail fades over
        // 22050 frames.
        const auto fade = static_cast<size_t>(score.tail_seconds / 3.0 * kSampleRate);  // its last third
        const size_t frames = stereo.size() / 2;
        for (size_t i = frames - fade; i < frames; ++i) {
            const auto gain =
                static_cast<float>(static_cast<double>(frames - 1 - i) / static_cast<double>(fade));
            stereo[2 * i] *= gain;
            stereo[2 * i + 1] *= gain;
        }
    }
    if (!NormalizeLoudness(stereo, kTuneRmsDbfs, kTunePeakCeilingDbfs)) {
        error = "the rendering is silent";
        return false;
    }
    return true;
}
