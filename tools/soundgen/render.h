#pragma once
// Renders a score to 44.1 kHz stereo through FluidSynth and a General MIDI soundfont.
//
// A looping score is rendered with its body twice and the second pass is kept, so that the notes and reverb
// still ringing at the end of the loop are heard again after the loop point: the jump back is seamless.
// A score played once keeps a short tail (its tail_seconds) for its last notes to die away.

#include <string>
#include <vector>

#include "tools/soundgen/score.h"

// The soundfont from the system's General MIDI link, else the package's own file; empty when neither exists.
std::string FindSoundfont();

// Interleaved left/right samples at the tunes' loudness (kTuneRmsDbfs, peaks at most kTunePeakCeilingDbfs).
// loop_frame receives where the loop section starts.
bool RenderScore(const Score& score, const std::string& soundfont, std::vector<float>& stereo,
                 int64_t& loop_frame, std::string& error);
