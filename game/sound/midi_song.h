#pragma once
// Checks a Standard MIDI File before it is handed to the synthesiser, which reads a song again inside the
// mixer each time it repeats and never stops retrying one it cannot read or that takes no time. So every
// chunk and event must be whole and in a form the synthesiser reads, each track must end with its
// end-of-track event, and the song must have channel events and take time. A file that fails is treated
// as one that cannot be loaded.

#include <cstddef>
#include <cstdint>

#include "game/platform/soundfont_cut.h"

// Files larger than this are not music the game plays; they are refused before they are read whole.
inline constexpr size_t kMaxMidiFileBytes = 1 << 20;

struct MidiSongCheck {
    bool whole = false;          // the header and every track parse to their ends
    int64_t channel_events = 0;  // notes, controllers, programs and the like
    double seconds = 0;          // from the start to the last track's end
    MidiInstruments instruments;  // chosen by its program changes
};

MidiSongCheck CheckMidiSong(const uint8_t* data, size_t size);

// Whether the synthesiser can be given the file: whole, with channel events, and lasting some time.
bool IsPlayableMidiSong(const MidiSongCheck& check);
