#pragma once
// Sound effects: 32 effect numbers, each loaded from its own file under se/ at start-up, played as
// overlapping voices. Music (MIDI) shares the sound output started here.

#include <cstdint>

inline constexpr int kEffectCount = 32;

// Starts the sound output and the MIDI synthesiser and loads every effect; true when the output exists
// (missing effect files only leave their numbers silent).
bool StartDirectMusic();
// Starts one more instance of the effect; nothing when sound is off or its file was not loaded.
void PlaySoundEffect(int32_t effect);
void CloseDirectMusic();

// True after StartDirectMusic succeeded; music and effects do nothing while it is false.
extern bool g_sound_ready;

// The file an effect number plays (tests).
const char* EffectFileName(int32_t effect);
// Whether an effect number has a loaded sound (tests).
bool EffectLoaded(int32_t effect);
