#pragma once
// A soundfont cut down to the presets the game's songs can choose. The synthesiser turns every preset and
// instrument of a soundfont into tables of its own, several megabytes for a General MIDI set of which the
// songs use a handful. The cut file is the original with a smaller preset data list (the kept presets as
// they are, the instruments they use under new numbers, every sample header); everything else, the sample
// data above all, is read from the original where it lies.

#include <bitset>
#include <cstdint>
#include <cstdio>
#include <vector>

// The instruments songs choose by program change: numbers on the melodic channels and on the drum
// channel. `any` when a song may reach others (a system exclusive message can make any channel a drum
// channel); then the soundfont is read whole.
struct MidiInstruments {
    std::bitset<128> melodic;
    std::bitset<128> drums;
    bool any = false;

    MidiInstruments& operator|=(const MidiInstruments& other) {
        melodic |= other.melodic;
        drums |= other.drums;
        any = any || other.any;
        return *this;
    }
};

struct SoundfontCut {
    // The cut file in order: runs of the original file, and bytes made for it.
    struct Piece {
        uint64_t length = 0;
        uint64_t original_offset = 0;  // where a run of the original starts
        std::vector<uint8_t> made;     // the bytes, when not empty
    };
    std::vector<Piece> pieces;
    uint64_t size = 0;
};

// Cuts the soundfont in `original` to the presets of bank 0 to 127 with a program in `wanted.melodic`
// and of bank 128 and above with one in `wanted.drums`, always keeping program 0 of both (the synthesiser
// starts every channel on it, and falls back to it for a preset it lacks). False, with `cut` empty, for
// `wanted.any` and for anything but a well-formed soundfont: the synthesiser then reads the file itself.
bool CutSoundfont(std::FILE* original, const MidiInstruments& wanted, SoundfontCut& cut);

// Copies `count` bytes of the cut file from `position`. False when they go past its end or the original
// cannot be read.
bool ReadSoundfontCut(const SoundfontCut& cut, std::FILE* original, uint64_t position, uint8_t* out,
                      uint64_t count);
