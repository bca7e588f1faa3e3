#pragma once
// Background music: one piece at a time by music number, a Standard MIDI File through the synthesiser or
// a PCM WAV file streamed from disk through a three-second buffer that a worker thread refills half by half.

#include <cstdint>

#include "game/platform/soundfont_cut.h"

inline constexpr int32_t kNoMusic = 999;
inline constexpr int kMusicCount = 19;

extern int32_t g_current_music;  // kNoMusic when none

// The instruments the MIDI pieces choose (read from their files; it takes a moment).
MidiInstruments InstrumentsOfTheSongs();

// Prepares the stream output; while it is false WAV music plays nothing.
bool StartDirectSound();
// Starts the piece unless it is the current one already (even when its start failed).
void PlayMusic(int32_t music);
void StopMusic();
// Stops and closes the WAV stream, if any; the current music number stays.
void StopMusicStream();

// The file a music number plays and whether it repeats (tests and the loudness tool); "" and false
// outside the table.
const char* MusicFileName(int32_t music);
bool MusicRepeats(int32_t music);

// Whether the stream is still reading sample data (false once a piece that does not repeat has ended).
bool StreamHasMoreData();
