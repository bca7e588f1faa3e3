#pragma once
// The game's music and effects as its own mixer puts them out: its synthesiser settings, soundfont and
// volumes, pulled from the mixer without a sound device. The game folder must be the current directory.

#include <cstdint>
#include <vector>

// Starts the game's sound as the game does and waits until the soundfont has been read; false without a
// synthesiser or soundfont (then there is no music to measure).
bool StartGameMix();
void StopGameMix();

// The music and effect numbers that each play a file of their own (the others repeat one of these).
std::vector<int32_t> MusicWithTheirOwnFile();
inline constexpr int32_t kEffectsWithTheirOwnFile[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15};

// One pass of a piece, interleaved stereo: a repeating piece for the length of its file (and
// `into_next_pass` seconds of its repeat), one played once with its ring-out. Empty when its file is
// missing.
std::vector<int16_t> MixMusic(int32_t music, double into_next_pass = 0.0);
// One instance of an effect alone, interleaved stereo, until it has ended.
std::vector<int16_t> MixEffect(int32_t effect);
