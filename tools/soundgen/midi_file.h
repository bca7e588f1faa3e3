#pragma once
// Standard MIDI File (type 1) of a score's looping body: a tempo track, then one track a part.

#include <string>

#include "tools/soundgen/score.h"

// Every track ends exactly at the end of the last bar, so a player looping the whole file keeps the beat.
std::string EncodeMidiFile(const Score& score);
