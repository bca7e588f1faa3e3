/*
 * Loads the sound effects and starts the audio output that the music also uses. StartDirectMusic
 * must run first: it opens the output, starts the MIDI synthesiser with the song instrument
 * callback, fills the clip table from files under se/, and only then sets g_sound_ready.
 * PlaySoundEffect needs both that flag and a loaded clip for the number. CloseDirectMusic undoes
 * the steps in reverse, clearing the flag before anything is freed.
 */
#include "game/sound/sound_effects.h"

#include <cstdio>

#include "game/platform/audio.h"
#include "game/sound/music.h"

bool g_sound_ready = false;

namespace {

// Indexed by effect number; each name is joined to "se/" at start-up, and several numbers share
// one file name.
constexpr const char* kEffectFiles[kEffectCount] = {
    "select.wav",     "kaizou.wav",  "product.wav",   "use.wav",     "pin.wav",    "pon.wav",
    "buysell.wav",    "poison.wav",  "flamewind.wav", "select.wav",  "select.wav", "flamewind.wav",
    "earthquake.wav", "typhoon.wav", "happy.wav",     "unlucky.wav", "select.wav", "select.wav",
    "select.wav",     "select.wav",  "select.wav",    "select.wav",  "select.wav", "select.wav",
    "select.wav",     "select.wav",  "select.wav",    "select.wav",  "select.wav", "select.wav",
    "select.wav",     "select.wav",
};

// Null until StartDirectMusic runs, where a file failed to load, and again after CloseDirectMusic.
SoundClip* g_effects[kEffectCount] = {};

bool InEffectRange(int32_t effect) {
    return effect >= 0 && effect < kEffectCount;
}

}  // namespace

const char* EffectFileName(int32_t effect) {
    return InEffectRange(effect) ? kEffectFiles[effect] : "";
}

bool EffectLoaded(int32_t effect) {
    return InEffectRange(effect) && g_effects[effect] != nullptr;
}

bool StartDirectMusic() {
    if (!OpenAudio()) return false;
    StartMidiSynth(
        InstrumentsOfTheSongs);  // without a soundfont the MIDI music is silent; effects still play
    // Every number loads its own copy, as the effect table has always been filled.
    for (int effect = 0; effect < kEffectCount; ++effect) {
        char path[64];
        // snprintf cuts a long name short to fit the 64-byte buffer rather than writing past it.
        std::snprintf(path, sizeof path, "se/%s", kEffectFiles[effect]);
        g_effects[effect] = LoadSoundClip(path);
    }
    // Set only after every load has been tried, so PlaySoundEffect ignores calls until the whole
    // table is filled.
    g_sound_ready = true;
    return true;
}

void PlaySoundEffect(int32_t effect) {
    if (!g_sound_ready || !EffectLoaded(effect)) return;
    PlaySoundClip(g_effects[effect]);
}

void CloseDirectMusic() {
    // Cleared first so that PlaySoundEffect stops touching clips before they are freed.
    g_sound_ready = false;
    StopMidiSynth();
    for (SoundClip*& clip : g_effects) {
        FreeSoundClip(clip);
        clip = nullptr;
    }
    CloseAudio();
}
