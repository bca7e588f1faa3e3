#pragma once
// The game's sound output: one device at 44.1 kHz, 16-bit stereo, fed by a mixer that adds up the
// effect voices (any number at once; a new one never cuts an old one), the MIDI synthesiser and the
// music stream buffer.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "game/platform/soundfont_cut.h"

inline constexpr int kAudioRate = 44100;

// Opens the default playback device. False when there is none; everything below then stays silent.
bool OpenAudio();
void CloseAudio();

// What the device plays next: `frames` stereo frames mixed from everything that sounds (the device's
// callback; tests call it directly).
void MixAudio(int16_t* out, int frames);

// Effects: a WAV file decoded once into the device's format. Null when the file is missing, not a WAVE
// file or of a format the mixer cannot play.
struct SoundClip;
SoundClip* LoadSoundClip(const char* path);
void FreeSoundClip(SoundClip* clip);
void PlaySoundClip(const SoundClip* clip);
int PlayingVoices();

// MIDI music through the General MIDI synthesiser. StartMidiSynth is false without a soundfont; it reads
// the soundfont on a thread of its own, and a song played meanwhile starts once it has been read. That
// thread first asks `instruments_wanted` which instruments the songs choose, and reads only those (the
// whole soundfont when it is empty).
bool StartMidiSynth(std::function<MidiInstruments()> instruments_wanted);
void StopMidiSynth();
// Blocks until the soundfont has been read, or found unreadable (tests that listen to the music).
void WaitForSoundfont();
// Whether the synthesiser reads a Standard MIDI File and finds that it lasts beyond its start. Only such a
// song may be loaded: a repeating song is read again inside the mixer's call each time it ends, and one
// that cannot be read or ends where it starts would be read again without end.
bool SynthReadsSong(const uint8_t* data, size_t size);
// Keeps a copy of a Standard MIDI File that SynthReadsSong accepted. False when there is no synthesiser.
bool LoadMidiSong(const uint8_t* data, size_t size);
// Plays the loaded song from its start, once or repeating whole, `gain_db` above normal volume.
bool PlayLoadedMidi(bool repeat, double gain_db);
void StopMidiMusic();

// The music stream buffer: a ring of PCM bytes in the stream's own format that the mixer plays round
// and round, reporting when its play position passes the start and the middle (the first whole sample
// frame at or below half the size).
struct StreamFormat {
    int channels = 2;
    int rate = kAudioRate;
    int bits = 16;
};
// The rates a sound device plays, in samples per second.
inline constexpr int kMinStreamRate = 1000;
inline constexpr int kMaxStreamRate = 384000;
// PCM of 8 or 16 bits, 1 or 2 channels, at a rate in the range above.
bool IsPlayableFormat(const StreamFormat& format);
inline int FrameBytes(const StreamFormat& format) {
    return format.channels * format.bits / 8;
}
enum class StreamEvent { ReachedStart = 0, ReachedMiddle = 1, Stopped = 2 };

// False for a format the mixer cannot play or a size below one sample frame.
bool CreateStreamBuffer(int size_bytes, const StreamFormat& format);
void ReleaseStreamBuffer();
// Starts playing from the start of the ring, looping.
bool PlayStreamBuffer();
// Stops it; a waiting WaitStreamEvent returns Stopped.
void StopStreamBuffer();
// Copies bytes into the ring at `offset` (wrapping at its end). False without a buffer.
bool WriteStreamBuffer(int offset, const uint8_t* data, int length);
// Copies bytes out of the ring (tests).
bool ReadStreamBuffer(int offset, uint8_t* data, int length);
// Blocks until the next event of the playing buffer.
StreamEvent WaitStreamEvent();
