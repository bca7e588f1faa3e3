#pragma once
// Where the sample data of a RIFF WAVE file lies and in which format, read from the open file without
// loading it whole. Only formats the mixer can play are accepted (see IsPlayableFormat).

#include <cstdint>
#include <cstdio>

#include "game/platform/audio.h"

struct WaveLayout {
    StreamFormat format;
    int block_align = 0;     // bytes of one sample frame
    int64_t data_start = 0;  // file offset of the first byte of sample data
    int64_t data_size = 0;   // bytes of sample data actually in the file
};

enum class WaveCheck {
    Playable,
    NotWave,           // not a RIFF WAVE file with a format and a non-empty data chunk
    UnplayableFormat,  // a WAVE file whose format the mixer cannot play
};

WaveCheck ReadWaveLayout(std::FILE* file, WaveLayout& layout);
